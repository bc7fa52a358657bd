/*
 * Converts between CSV text and binary tables, one command per direction, each returning 0 on
 * success and 1 on failure. Both read the whole input into memory, settle on a schema and leave
 * the conversion to the config functions. Building writes its output only after every conversion
 * step has succeeded, while dumping prints to standard output and keeps messages on standard
 * error.
 */
#include "Commands.h"

#include "engine/storage/AtomicFile.h"
#include "config/table/TableCsv.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace tool {
namespace {

std::optional<std::string> readFile(const std::string& path) {
    // Binary mode stops newline translation from altering table bytes. An empty file yields an
    // empty string, not nullopt.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

int TableBuild(const std::string& csvPath, const std::string& outPath) {
    auto text = readFile(csvPath);
    if (!text) {
        std::cerr << csvPath << ": cannot be read\n";
        return 1;
    }
    std::string error;
    auto csv = config::ParseCsv(*text, error);
    if (!csv) {
        std::cerr << csvPath << ":" << error << "\n";
        return 1;
    }
    const auto* schema = config::SchemaForHeader(csv->header);
    if (!schema) {
        // The file name says which kind was meant; report against that kind's fields.
        schema = config::FindTableSchema(std::filesystem::path(csvPath).stem().string());
        if (!schema) {
            std::cerr << csvPath << ":line 1: the header names no known table's fields\n";
            return 1;
        }
    }
    std::vector<std::string> errors;
    auto bytes = config::BuildTable(*schema, *csv, errors);
    if (!bytes) {
        for (const auto& e : errors) std::cerr << csvPath << ":" << e << "\n";
        std::cerr << csvPath << ": " << errors.size() << " problem(s); " << outPath << " not written\n";
        return 1;
    }
    // The view borrows the storage of bytes, which must stay alive and unchanged until the call
    // returns.
    if (!engine::WriteFileAtomically(outPath, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << outPath << ": " << csv->rows.size() << " " << schema->fileName << " records\n";
    return 0;
}

int TableDump(const std::string& binaryPath, const std::string& kind) {
    // An explicit kind wins; otherwise out/ElementInfo_General.bin gives ElementInfo_General, as
    // stem() drops the folder and last extension.
    const std::string name = kind.empty() ? std::filesystem::path(binaryPath).stem().string() : kind;
    const auto* schema = config::FindTableSchema(name);
    if (!schema) {
        std::cerr << binaryPath << ": unknown record kind \"" << name << "\" (give --kind";
        for (const auto& s : config::AllTableSchemas()) std::cerr << " " << s.fileName;
        std::cerr << ")\n";
        return 1;
    }
    auto text = readFile(binaryPath);
    if (!text) {
        std::cerr << binaryPath << ": cannot be read\n";
        return 1;
    }
    // This span points into text, so text must outlive the read.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
    auto table = config::ReadTableGeneric(*schema, bytes);
    // Rows go out before the ok check, so a table that fails partway still shows the records read,
    // yet exits with 1.
    std::cout << config::WriteCsv(*schema, table.rows);
    if (!table.ok) {
        std::cerr << binaryPath << ": " << table.error << " (after " << table.rows.size() << " records)\n";
        return 1;
    }
    return 0;
}

} // namespace tool
