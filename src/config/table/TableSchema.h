// Field layouts of the table kinds, for tools that handle any table generically.
//
// Each record kind lists its fields in file order with their encodings; the CSV converter, the
// table writer and `popgrove-tool table dump` work from these lists. The typed records
// (ElementInfo_General, Level_General) read their own fields and must agree with their schema.
#pragma once

#include <span>
#include <string_view>

namespace config {

enum class FieldType { Short, Int, Long, Bool, Float, Double, Date, String };

struct FieldSpec {
    std::string_view name;
    FieldType type;
};

struct TableSchema {
    std::string_view fileName;  // the table's `data_file`, e.g. "ElementInfo_General"
    std::span<const FieldSpec> fields;
};

std::span<const TableSchema> AllTableSchemas();
// The schema whose file name is `fileName`, or nullptr.
const TableSchema* FindTableSchema(std::string_view fileName);
std::string_view FieldTypeName(FieldType type);

} // namespace config
