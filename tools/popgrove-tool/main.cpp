// popgrove-tool: the designers' data tools.
//   table build <csv> <out>   spreadsheet (CSV with a header naming the fields) -> binary table
//   table dump <binary>       binary table -> CSV on standard output
//   levels check <folder>     every level block and "lv_0" against the element catalogue; with
//                             --play also a sample of every block played by the strong bot
//   levels play <folder>      every level played by the level bot: win rate, moves used, bonus
// Problems go to standard error with their line, block, level and field; the exit status is 1 when
// there is any, so the build stops on a broken table or level.
#include "Commands.h"

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <iostream>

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
    tool::CheckOptions checkOptions;
    auto* check = levels->add_subcommand("check", "Check every block and lv_0 of a folder");
    check->add_option("folder", checkOptions.folder, "Folder of lv_local_*.json and lv_0.json")->required();
    check->add_option("--catalogue", checkOptions.catalogue,
                      "Element catalogue, CSV or binary (default: ../Pack/ExcelData/ElementInfo_General.csv beside the folder)");
    check->add_flag("--play", checkOptions.play,
                    "Also play each block's band bosses and tightest level with the strong bot; one it never wins fails");
    check->add_option("--play-runs", checkOptions.playRuns, "Plays of a sampled level before it fails, stopping at its first win (default 8)")->check(CLI::Range(1, 100));
    check->add_option("--jobs", checkOptions.jobs, "Worker processes (default: one per core)")->check(CLI::Range(1, 256));

    tool::PlayOptions playOptions;
    std::string range;
    auto* play = levels->add_subcommand("play", "Play every level of a folder with the level bot on the real board");
    play->add_option("folder", playOptions.folder, "Folder of lv_local_*.json")->required();
    play->add_option("--levels", range, "Levels to play, A-B or A (default: all)");
    play->add_option("--runs", playOptions.runs, "Plays per level and strategy (default 20)")->check(CLI::Range(1, 10000));
    play->add_option("--strategy", playOptions.strategies, "greedy or strong; repeat for both (default: both)")
        ->check(CLI::IsMember({"greedy", "strong"}));
    play->add_option("--jobs", playOptions.jobs, "Worker processes (default: one per core)")->check(CLI::Range(1, 256));
    play->add_option("--seed", playOptions.seed, "Base seed of the plays (default 1)");
    play->add_flag("--json", playOptions.json, "One JSON object on standard output, per play moves and wins included");
    play->add_option("--catalogue", playOptions.catalogue, "Element catalogue, CSV or binary");

    CLI11_PARSE(app, argc, argv);
    if (*build) return tool::TableBuild(csvPath, outPath);
    if (*dump) return tool::TableDump(binaryPath, kind);
    if (*check) return tool::LevelsCheck(checkOptions);
    if (*play) {
        if (!range.empty() && !tool::ParseLevelRange(range, playOptions.from, playOptions.to)) {
            std::cerr << "--levels: expected A-B or A with 1 <= A <= B\n";
            return 2;
        }
        return tool::LevelsPlay(playOptions);
    }
    return 2;
}
