// The designers' spreadsheet form of a table and its conversion to and from the binary format.
//
// CSV: a header row naming the fields of one record kind (see TableSchema), then one row per
// record; fields may be quoted ("" escapes a quote, quoted fields may span lines); a UTF-8 byte-order
// mark and CRLF line ends are accepted; blank lines are skipped. Every problem is reported with the
// line it starts on, and a table with any problem produces no bytes.
#pragma once

#include "config/table/TableModels.h"
#include "config/table/TableSchema.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace config {

struct CsvRow {
    int line = 0;  // 1-based line the row starts on
    std::vector<std::string> cells;
};

struct CsvTable {
    std::vector<std::string> header;
    std::vector<CsvRow> rows;
};

// Splits CSV text into rows; nullopt with `error` set for an unterminated quote or no header.
std::optional<CsvTable> ParseCsv(std::string_view text, std::string& error);

// The schema whose field names equal the header, in order, or nullptr.
const TableSchema* SchemaForHeader(const std::vector<std::string>& header);

// Encodes the rows with the schema's field types. Problems (wrong cell count, a value that is not
// a number of the field's type or out of its range, a text too long, a repeated ID) are appended to
// `errors` as "line N: ..."; the result is nullopt when there is any.
std::optional<std::vector<std::uint8_t>> BuildTable(const TableSchema& schema, const CsvTable& csv,
                                                    std::vector<std::string>& errors);

// Reads a binary table field by field as text cells. `ok` is false (and `error` says why) when the
// file is truncated or malformed; `rows` then holds the records completed before the fault.
struct GenericTable {
    std::vector<std::vector<std::string>> rows;
    bool ok = true;
    std::string error;
};
GenericTable ReadTableGeneric(const TableSchema& schema, std::span<const std::uint8_t> bytes);

// CSV text of a header and rows (quoting cells that need it), with "\n" line ends.
std::string WriteCsv(const TableSchema& schema, const std::vector<std::vector<std::string>>& rows);

// An element catalogue from a file that is either the CSV source or a built table. Problems go to
// `errors`; nullptr when the CSV is bad. A binary file follows the table loader's failure policy.
std::unique_ptr<ElementInfo_GeneralModel> LoadElementCatalogueFile(const std::filesystem::path& file,
                                                                   std::vector<std::string>& errors);

} // namespace config
