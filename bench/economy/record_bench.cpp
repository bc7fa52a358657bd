// A late-game record: a full garden, orders, boosters, a long check-in list.
#include "economy/record/UserInfo.h"
#include "engine/storage/Settings.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Builds the same record on each call from fixed values, so the three benchmarks work on equal
// data and runs can be compared.
economy::UserInfo LateGameRecord() {
    economy::UserInfo u;
    u.uid = "u-1234567890";
    u.curLevelID = 180;
    // Twelve entries whose second value cycles through 1 to 4 (i = 5 gives 2) and whose long value
    // differs by i, so the entries are not identical.
    for (int i = 0; i < 12; ++i) u.mGroundDic.Set(i, economy::GroundInfo{true, 1 + i % 4, 638'000'000'000'000'000LL + i, true, 0, 0, false, 600});
    for (int s = 1; s <= 4; ++s) {
        u.seedCodeNumDic.Set(s, 10 * s);
        u.curGardenOrderDic.Set(s, economy::GroundOrder{5, s});
        u.nextGardenOrderDic.Set(s, economy::GroundOrder{6, 0});
    }
    // Even keys are true and odd ones false, five of each.
    for (int m = 1; m <= 10; ++m) u.orderRewardDayDic.Set(m, m % 2 == 0);
    for (int t = 1; t <= 3; ++t) u.toolsNumDic.Set(t, 4);
    for (int d = 1; d <= 30; ++d) u.signDayRewardList.push_back(d);
    u.falseMoneyNum = 123.45f;
    return u;
}

void BM_RecordToText(benchmark::State& state) {
    const auto u = LateGameRecord();
    // Times both halves: building the JSON tree and writing it out as text.
    for (auto _ : state) benchmark::DoNotOptimize(u.ToJson().dump());
}
BENCHMARK(BM_RecordToText);

void BM_RecordFromText(benchmark::State& state) {
    // The text is made once; the loop times parsing it and filling a record from the tree.
    const std::string text = LateGameRecord().ToJson().dump();
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) benchmark::DoNotOptimize(economy::UserInfo::FromJson(engine::Json::parse(text)));
}
BENCHMARK(BM_RecordFromText);

// The whole save: serialise and one committed, synced write to the settings store.
void BM_SaveUserInfo(benchmark::State& state) {
    // A writable array, because mkdtemp replaces the X characters in place with the name it
    // created.
    char pattern[] = "/tmp/popgrove-bench-economy-XXXXXX";
    if (!::mkdtemp(pattern)) {
        state.SkipWithError("no temp dir");
        return;
    }
    const std::filesystem::path dir = pattern;
    engine::Settings::Open(dir / "settings.db");
    const auto u = LateGameRecord();
    for (auto _ : state) u.SaveUserInfo(false);
    // The store is closed before its folder is removed, so the database is not deleted while open.
    engine::Settings::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveUserInfo)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
