#include "config/table/TableSchema.h"

#include <array>

namespace config {
namespace {

constexpr std::array<FieldSpec, 6> elementFields{{
    {"ID", FieldType::Int},
    {"Code", FieldType::Int},
    {"ResName", FieldType::String},
    {"EleType", FieldType::String},
    {"UpperCode", FieldType::Int},
    {"ConnectCode", FieldType::Int},
}};

constexpr std::array<FieldSpec, 8> levelFields{{
    {"ID", FieldType::Int},
    {"Type", FieldType::Int},
    {"Chpt", FieldType::Int},
    {"Level", FieldType::Int},
    {"MapItems", FieldType::String},
    {"EnemyItems", FieldType::String},
    {"Award", FieldType::String},
    {"MiniMap", FieldType::Int},
}};

constexpr std::array<TableSchema, 2> schemas{{
    {"ElementInfo_General", elementFields},
    {"Level_General", levelFields},
}};

} // namespace

std::span<const TableSchema> AllTableSchemas() { return schemas; }

const TableSchema* FindTableSchema(std::string_view fileName) {
    for (const auto& s : schemas)
        if (s.fileName == fileName) return &s;
    return nullptr;
}

std::string_view FieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::Short: return "short";
    case FieldType::Int: return "int";
    case FieldType::Long: return "long";
    case FieldType::Bool: return "bool";
    case FieldType::Float: return "float";
    case FieldType::Double: return "double";
    case FieldType::Date: return "date";
    case FieldType::String: return "string";
    }
    return "?";
}

} // namespace config
