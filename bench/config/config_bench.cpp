// Cost of the start-up data work: reading the element table (from bytes, and through the resource
// lookup as the game does) and parsing one packaged 20-level block.
#include "config/level/LevelData.h"
#include "config/level/LevelLoader.h"
#include "config/table/TableCsv.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

namespace {

// Reads the whole file unchanged; a file that cannot be opened gives an empty string, which is
// what the parse benchmark tests for.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Turns the CSV into the binary table form that the model reads. A failed parse or a failed build
// both come back as an empty vector, so the caller has one case to check.
std::vector<std::uint8_t> elementTable() {
    std::string error;
    auto csv = config::ParseCsv(readFile(POPGROVE_BENCH_SOURCE_DIR "/assets/Pack/ExcelData/ElementInfo_General.csv"), error);
    std::vector<std::string> errors;
    return csv ? config::BuildTable(*config::FindTableSchema("ElementInfo_General"), *csv, errors).value_or(std::vector<std::uint8_t>{})
               : std::vector<std::uint8_t>{};
}

void BM_ReadElementTable(benchmark::State& state) {
    const auto bytes = elementTable();
    // No return is needed here: after SkipWithError the library runs the loop below zero times.
    if (bytes.empty()) state.SkipWithError("element catalogue CSV not readable");
    for (auto _ : state) {
        config::ElementInfo_GeneralModel model(config::TableBytes{bytes, "bench"});
        benchmark::DoNotOptimize(model.GetElementById(1));
    }
    // Total bytes over all iterations, from which the library reports throughput: 100 iterations
    // over 5000 bytes count as 500,000.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadElementTable)->Unit(benchmark::kMicrosecond);

void BM_ParseLevelBlock(benchmark::State& state) {
    const auto text = readFile(POPGROVE_BENCH_SOURCE_DIR "/assets/Levels/lv_local_201_220.json");
    if (text.empty()) state.SkipWithError("level block not readable");
    for (auto _ : state) {
        std::string error;
        // The parsed block is also destroyed inside the loop, so freeing its levels is part of the
        // figure.
        auto block = config::ParseLevelDataArray(text, error);
        benchmark::DoNotOptimize(block);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLevelBlock)->Unit(benchmark::kMicrosecond);

// The whole catalogue path of a level: key, catalogue text, parse, store 20 records.
void BM_LoadLevelFromCatalogue(benchmark::State& state) {
    const auto text = readFile(POPGROVE_BENCH_SOURCE_DIR "/assets/Levels/lv_local_201_220.json");
    for (auto _ : state) {
        // A new loader each time, so no iteration finds the level already stored by the one
        // before.
        config::LevelSources sources;
        // The source answers at once, calling `done` before it returns, so no file or network wait
        // enters the timing and Find can follow LoadLevel directly. Level 205 lies within the 201
        // to 220 block served here.
        sources.catalogue = [&text](const std::string&, config::TextCompletion done) { done(true, text); };
        config::LevelLoader loader(sources);
        loader.LoadLevel(205, [] {});
        benchmark::DoNotOptimize(loader.Find(205));
    }
}
BENCHMARK(BM_LoadLevelFromCatalogue)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
