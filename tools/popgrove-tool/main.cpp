// popgrove-tool: the designers' data tools.
//   table build <csv> <out>   spreadsheet (CSV with a header naming the fields) -> binary table
//   table dump <binary>       binary table -> CSV on standard output
//   levels check <folder>     every level block and "lv_0" against the element catalogue
// Problems go to standard error with their line, block, level and field; the exit status is 1 when
// there is any, so the build stops on a broken table or level.
#include "Commands.h"

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

int main(int argc, char** argv) {
    // Standard output carries the tools' results; log lines go to standard error.
    spdlog::set_default_logger(spdlog::stderr_logger_st("popgrove-tool"));
    spdlog::set_pattern("%l: %v");

    CLI::App app{"Popgrove data tools"};
    app.require_subcommand(1);

    auto* table = app.add_subcommand("table", "Binary configuration tables");
    table->require_subcommand(1);
    std::string csvPath, outPath, binaryPath, kind;
    auto* build = table->add_subcommand("build", "Build a binary table from its CSV source; nothing is written on a bad row");
    build->add_option("csv", csvPath, "CSV source")->required();
    build->add_option("out", outPath, "Binary table to write")->required();
    auto* dump = table->add_subcommand("dump", "Print a binary table as CSV");
    dump->add_option("binary", binaryPath, "Binary table")->required();
    dump->add_option("--kind", kind, "Record kind (default: the file name, e.g. ElementInfo_General)");

    auto* levels = app.add_subcommand("levels", "Level blocks");
    levels->require_subcommand(1);
    std::string folder, catalogue;
    auto* check = levels->add_subcommand("check", "Check every block and lv_0 of a folder");
    check->add_option("folder", folder, "Folder of lv_local_*.json and lv_0.json")->required();
    check->add_option("--catalogue", catalogue,
                      "Element catalogue, CSV or binary (default: ../Pack/ExcelData/ElementInfo_General.csv beside the folder)");

    CLI11_PARSE(app, argc, argv);
    if (*build) return tool::TableBuild(csvPath, outPath);
    if (*dump) return tool::TableDump(binaryPath, kind);
    if (*check) return tool::LevelsCheck(folder, catalogue);
    return 2;
}
