/*
 * Converts tables between CSV text and binary records. Inbound, ParseCsv splits the text into rows
 * that remember their source line, and BuildTable checks them against a schema and encodes them
 * cell by cell. Outbound, ReadTableGeneric decodes records into text cells and WriteCsv quotes
 * them where needed. LoadElementCatalogueFile chains the inbound steps and hands the bytes to a
 * table model. The schema's field order ties both directions together, since the binary form names
 * no fields.
 */
#include "config/table/TableCsv.h"

#include "config/table/TableWriter.h"
#include "engine/util/Utf8.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <stdexcept>

namespace config {
namespace {

// Returns a view into the argument, so the result lives no longer than the caller's text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Accepts a cell only when the whole trimmed text is one number that fits T: for an int, "12"
// passes, while "12x", "1.5", an empty cell and an out-of-range value fail.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
    text = trim(text);
    if (text.empty()) return false;
    if constexpr (std::is_integral_v<T>) {
        // from_chars takes no leading plus sign, so it is removed here and "+5" reads as 5.
        if (text.front() == '+') text.remove_prefix(1);
    }
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Encodes one cell; returns an empty string on success, else what is wrong with it.
std::string writeCell(TableWriter& w, const FieldSpec& field, const std::string& cell) {
    const std::string bad = fmt::format("field {}: \"{}\" is not ", field.name, cell);
    switch (field.type) {
    case FieldType::Short: {
        std::int16_t v = 0;
        if (!parseNumber(cell, v)) return bad + "a 16-bit integer";
        w.writeShort(v);
        return {};
    }
    case FieldType::Int: {
        std::int32_t v = 0;
        if (!parseNumber(cell, v)) return bad + "a 32-bit integer";
        w.writeInt(v);
        return {};
    }
    case FieldType::Long:
    case FieldType::Date: {
        std::int64_t v = 0;
        if (!parseNumber(cell, v)) return bad + "a 64-bit integer";
        if (field.type == FieldType::Date) w.writeDate(v); else w.writeLong(v);
        return {};
    }
    case FieldType::Bool: {
        const auto t = trim(cell);
        if (t == "1" || t == "true" || t == "TRUE") w.writeBool(true);
        else if (t == "0" || t == "false" || t == "FALSE") w.writeBool(false);
        else return bad + "a boolean (0, 1, true, false)";
        return {};
    }
    case FieldType::Float: {
        float v = 0;
        if (!parseNumber(cell, v)) return bad + "a number";
        w.writeFloat(v);
        return {};
    }
    case FieldType::Double: {
        double v = 0;
        if (!parseNumber(cell, v)) return bad + "a number";
        w.writeDouble(v);
        return {};
    }
    case FieldType::String: {
        // The limit counts bytes, not characters, so text with multi-byte letters reaches it
        // sooner.
        if (cell.size() > TableWriter::maxStringBytes)
            return fmt::format("field {}: text of {} bytes is longer than {}", field.name, cell.size(), TableWriter::maxStringBytes);
        // The game reads table texts as UTF-8; a sheet saved in another encoding would show garbage.
        if (std::size_t at = 0; !engine::utf8::IsValid(cell, &at))
            return fmt::format("field {}: text is not UTF-8 (byte {} of \"{}\")", field.name, at + 1, engine::utf8::Sanitised(cell));
        w.writeString(cell);
        return {};
    }
    }
    // Reached only by a type value outside the cases above, as each of them returns.
    return fmt::format("field {}: unknown type", field.name);
}

// to_chars without a precision gives the shortest text that reads back to the same value. T keeps
// a float a float: 0.1f comes out as "0.1", not with the extra digits it would show as a double.
template <typename T>
std::string numberText(T v) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("?");
}

// Reads records field by field as text, for any schema.
class GenericBean : public LocalBean {
public:
    // Only the address of the schema is kept, so the schema must outlive the bean.
    explicit GenericBean(const TableSchema& s) : schema(&s) {}
    std::string GetFilename() const override { return std::string(schema->fileName); }
    std::unique_ptr<LocalBean> createBean() const override { return std::make_unique<GenericBean>(*schema); }
    std::vector<std::string> cells;

protected:
    bool readImpl() override {
        // The schema alone says how many bytes to take next and how to show them; cells therefore
        // end up in schema order, one per field.
        for (const auto& f : schema->fields) {
            switch (f.type) {
            case FieldType::Short: cells.push_back(std::to_string(readShort())); break;
            case FieldType::Int: cells.push_back(std::to_string(readInt())); break;
            case FieldType::Long: cells.push_back(std::to_string(readLong())); break;
            case FieldType::Bool: cells.push_back(readBool() ? "1" : "0"); break;
            case FieldType::Float: cells.push_back(numberText(readFloat())); break;
            case FieldType::Double: cells.push_back(numberText(readDouble())); break;
            // Undoes readDate exactly: the ticks were made by multiplying by time_factor and
            // adding t19700101, so the division leaves no remainder and the stored milliseconds
            // come back.
            case FieldType::Date: cells.push_back(std::to_string((readDate() - t19700101) / time_factor)); break;
            case FieldType::String: cells.push_back(readLocalString()); break;
            }
        }
        return true;
    }

private:
    const TableSchema* schema;
};

// Commas, quotes and line breaks would split or alter a bare cell. Outer spaces are quoted too:
// ParseCsv keeps them either way, but other CSV readers may trim them.
bool needsQuotes(const std::string& cell) {
    return cell.find_first_of(",\"\r\n") != std::string::npos || (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
}

} // namespace

// One pass over the bytes, collecting a cell, then a row, then the list of rows, whose first entry
// becomes the header. It fails only for a quote left open or for text without a non-blank row;
// cell counts and values are left to BuildTable.
std::optional<CsvTable> ParseCsv(std::string_view text, std::string& error) {
    // A UTF-8 byte order mark left in place would become part of the first header name, which
    // would then match no schema.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string cell;
    bool inQuotes = false;
    bool cellQuoted = false;
    // Tells a blank line from a row with one empty cell: a line holding just "" sets the flag and
    // is kept, a bare line break does not and is dropped.
    bool rowHasContent = false;
    int line = 1;
    row.line = 1;
    int quoteLine = 0;

    auto endCell = [&] {
        row.cells.push_back(std::move(cell));
        // A moved-from string has an unspecified value, so it is emptied before the next cell is
        // collected.
        cell.clear();
        cellQuoted = false;
    };
    auto endRow = [&] {
        endCell();
        // A blank line is one empty cell that was not quoted: skipped.
        if (rowHasContent || row.cells.size() > 1) rows.push_back(std::move(row));
        row = CsvRow{};
        rowHasContent = false;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                // A doubled quote inside quotes stands for one quote character, and the second one
                // is skipped: "a""b" yields a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == '\n') ++line;
                cell += c;
            }
            continue;
        }
        switch (c) {
        case '"':
            if (cell.empty() && !cellQuoted) {
                inQuotes = cellQuoted = rowHasContent = true;
                quoteLine = line;
            } else {
                cell += c;  // a stray quote inside an unquoted cell is kept as text
            }
            break;
        case ',':
            rowHasContent = true;
            endCell();
            break;
        case '\r':
            // In a CR LF pair the CR is passed over and the LF ends the row; a lone CR falls
            // through and ends it itself. Ending it at both would count each line twice.
            if (i + 1 < text.size() && text[i + 1] == '\n') break;
            [[fallthrough]];
        case '\n':
            endRow();
            ++line;
            // endRow has just put a fresh row in place, so its line number must be set after that
            // call.
            row.line = line;
            break;
        default:
            rowHasContent = true;
            cell += c;
        }
    }
    if (inQuotes) {
        error = fmt::format("line {}: quoted field is not closed", quoteLine);
        return std::nullopt;
    }
    // Keeps a last row that has no line break after it, even one ending in a comma, whose final
    // cell is empty. After a closing line break both tests are false, so no extra row appears.
    if (rowHasContent || !cell.empty()) endRow();
    if (rows.empty()) {
        error = "line 1: no header row";
        return std::nullopt;
    }
    CsvTable table;
    table.header = std::move(rows.front().cells);
    // Header names are trimmed because they are compared exactly with the schema. Data cells stay
    // untouched, as spaces may belong to a text; the number and boolean cells are trimmed when
    // they are encoded.
    for (auto& h : table.header) h = std::string(trim(h));
    table.rows.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
    return table;
}

// Finds the schema whose field names equal the header in number, order and case, or nullptr when
// none does.
const TableSchema* SchemaForHeader(const std::vector<std::string>& header) {
    // Iterates by reference, because the address returned must be that of the listed schema and
    // not of a loop copy.
    for (const auto& schema : AllTableSchemas()) {
        if (schema.fields.size() != header.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < header.size() && same; ++i) same = schema.fields[i].name == header[i];
        if (same) return &schema;
    }
    return nullptr;
}

std::optional<std::vector<std::uint8_t>> BuildTable(const TableSchema& schema, const CsvTable& csv,
                                                    std::vector<std::string>& errors) {
    // The caller's list may already hold messages, so failure is judged by whether it grew, not by
    // whether it is empty.
    const std::size_t before = errors.size();
    if (csv.header.size() != schema.fields.size()) {
        errors.push_back(fmt::format("line 1: header has {} fields, {} has {}", csv.header.size(), schema.fileName, schema.fields.size()));
    } else {
        for (std::size_t i = 0; i < csv.header.size(); ++i)
            if (csv.header[i] != schema.fields[i].name)
                errors.push_back(fmt::format("line 1: field {} is \"{}\", expected \"{}\"", i + 1, csv.header[i], schema.fields[i].name));
    }
    // Stops before the rows: under a wrong header each cell could be checked against another
    // field's type and flood the list with misleading messages.
    if (errors.size() != before) return std::nullopt;
    // The record count in the file is a signed 32-bit number.
    if (csv.rows.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        errors.push_back("too many rows");
        return std::nullopt;
    }

    // LocalModel lets a later record take over the key of an earlier one, so in a table keyed by
    // ID a repeated number would hide a row from lookups. Tables whose first field has another
    // name are not checked.
    const bool keyedById = !schema.fields.empty() && schema.fields[0].name == "ID";
    std::map<std::string, int> idLines;
    TableWriter writer;
    for (const auto& row : csv.rows) {
        const std::string at = fmt::format("line {}: ", row.line);
        // Tested before BeginRecord, so a row of the wrong width starts no record; the remaining
        // rows are still checked.
        if (row.cells.size() != schema.fields.size()) {
            errors.push_back(fmt::format("{}{} fields, expected {}", at, row.cells.size(), schema.fields.size()));
            continue;
        }
        writer.BeginRecord();
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            // A bad cell writes no bytes and leaves its record short. That never reaches the
            // caller, since any message added here makes the function return nullopt below;
            // carrying on reports the faults of all rows in one run.
            if (auto problem = writeCell(writer, schema.fields[i], row.cells[i]); !problem.empty())
                errors.push_back(at + problem);
        }
        writer.EndRecord();
        if (keyedById) {
            const std::string id(trim(row.cells[0]));
            // emplace keeps the first entry, so a third row with the same ID also names the line
            // of the first. IDs are compared as trimmed text: "7 " repeats "7".
            auto [it, fresh] = idLines.emplace(id, row.line);
            if (!fresh) errors.push_back(fmt::format("{}ID {} repeats the row of line {}", at, id, it->second));
        }
    }
    if (errors.size() != before) return std::nullopt;
    return writer.Finish();
}

// Rows completed before a fault stay in the result beside the error text, while the record being
// read when it occurred is dropped.
GenericTable ReadTableGeneric(const TableSchema& schema, std::span<const std::uint8_t> bytes) {
    GenericTable out;
    try {
        const std::int32_t count = detail::ReadRecordCount(bytes);
        std::int32_t cursor = 4;
        for (std::int32_t i = 0; i < count; ++i) {
            GenericBean bean(schema);
            // GenericBean's readImpl returns true or throws, so the -1 of a failed record cannot
            // occur and the cursor needs no test.
            cursor = bean.readFromBytes(bytes, cursor);
            out.rows.push_back(std::move(bean.cells));
        }
        // Bytes left over mean that the count or the schema does not fit the file, even though
        // each read succeeded. The cursor cannot be past the end here, so the subtraction does not
        // wrap.
        if (static_cast<std::size_t>(cursor) != bytes.size()) {
            out.ok = false;
            out.error = fmt::format("{} bytes after the last record", bytes.size() - static_cast<std::size_t>(cursor));
        }
    } catch (const BeanReadError& e) {
        out.ok = false;
        out.error = e.what();
    }
    return out;
}

std::string WriteCsv(const TableSchema& schema, const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    auto put = [&out](const std::string& cell) {
        if (!needsQuotes(cell)) {
            out += cell;
            return;
        }
        out += '"';
        for (char c : cell) {
            // Inner quotes are doubled, the form ParseCsv turns back into one: a"b is written as
            // "a""b".
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    };
    for (std::size_t i = 0; i < schema.fields.size(); ++i) {
        if (i) out += ',';
        // Field names go out without quoting, so a schema name must hold no comma, quote or line
        // break.
        out += schema.fields[i].name;
    }
    out += '\n';
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i) out += ',';
            put(row[i]);
        }
        out += '\n';
    }
    return out;
}

// Returns nullptr, with the reason added to errors, when the file cannot be opened or its CSV is
// faulty. A file with any extension other than exactly ".csv" is passed on as a binary table; its
// content is not checked here, so a non-null result does not prove that its rows were read.
std::unique_ptr<ElementInfo_GeneralModel> LoadElementCatalogueFile(const std::filesystem::path& file,
                                                                   std::vector<std::string>& errors) {
    // Binary mode keeps the platform from translating line ends, which would corrupt a binary
    // table.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(fmt::format("{}: cannot be read", file.string()));
        return nullptr;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::uint8_t> bytes;
    if (file.extension() == ".csv") {
        std::string error;
        auto csv = ParseCsv(text, error);
        if (!csv) {
            errors.push_back(fmt::format("{}: {}", file.string(), error));
            return nullptr;
        }
        // The dereference below relies on the element table being among the known schemas.
        const auto* schema = FindTableSchema(ElementInfo_General::data_file);
        const std::size_t before = errors.size();
        auto built = BuildTable(*schema, *csv, errors);
        // Only the messages BuildTable has just added get the file name; starting at 0 would
        // prefix those of earlier calls as well.
        for (std::size_t i = before; i < errors.size(); ++i) errors[i] = fmt::format("{}: {}", file.string(), errors[i]);
        if (!built) return nullptr;
        bytes = std::move(*built);
    } else {
        bytes.assign(text.begin(), text.end());
    }
    return std::make_unique<ElementInfo_GeneralModel>(TableBytes{std::move(bytes), file.string()});
}

} // namespace config
