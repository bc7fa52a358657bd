// Where a level's layout comes from: block keys, the source chain, saved server blocks, random reuse
// beyond level 40 and the "lv_0" substitute. Every load ends with exactly one completion.
#include "LogCapture.h"

#include "config/level/LevelLoader.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

using namespace config;

namespace {

std::string blockText(int firstLvl, int count, int limitNum) {
    LevelDataArray b;
    for (int i = 0; i < count; ++i) {
        LevelData l;
        l.lvl = firstLvl + i;
        l.sizeX = 7;
        l.sizeY = 7;
        l.target.limitNum = limitNum + i;
        b.list.push_back(l);
    }
    return ToJsonText(b);
}

// The outside world of the loader: a catalogue of texts, a server, a folder, a scripted dice.
struct World {
    std::map<std::string, std::string> catalogue;
    std::vector<std::string> catalogueAsks;
    std::map<std::pair<int, int>, std::string> server;
    std::vector<std::pair<int, int>> serverAsks;
    bool serverDeferred = false;
    std::deque<std::function<void()>> pending;
    std::deque<int> dice;
    std::filesystem::path folder;
    std::optional<std::string> lv0 = std::string(R"({"lvl":0,"sizeX":8,"sizeY":8,"target":{"limitNum":30}})");

    World() {
        folder = std::filesystem::temp_directory_path() /
                 ("pg_levels_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    ~World() { std::filesystem::remove_all(folder); }

    LevelSources sources() {
        LevelSources s;
        s.catalogue = [this](const std::string& key, TextCompletion done) {
            catalogueAsks.push_back(key);
            auto it = catalogue.find(key);
            if (it == catalogue.end()) done(false, "");
            else done(true, it->second);
        };
        s.server = [this](int start, int end, TextCompletion done) {
            serverAsks.emplace_back(start, end);
            auto it = server.find({start, end});
            const bool ok = it != server.end();
            const std::string text = ok ? it->second : "";
            if (serverDeferred) pending.push_back([done, ok, text] { done(ok, text); });
            else done(ok, text);
        };
        s.persistentFolder = folder;
        s.builtInLv0 = [this] { return lv0; };
        s.random = [this](int lo, int hi) {
            if (dice.empty()) return lo;
            int v = dice.front();
            dice.pop_front();
            EXPECT_GE(v, lo);
            EXPECT_LT(v, hi);
            return v;
        };
        return s;
    }
};

} // namespace

TEST(LevelBlocks, StartEndAndKeys) {
    const std::pair<int, std::pair<int, int>> cases[] = {
        {1, {1, 20}}, {20, {1, 20}}, {21, {21, 40}}, {40, {21, 40}}, {45, {41, 60}}, {220, {201, 220}}, {0, {1, 20}}};
    for (const auto& [lv, range] : cases) EXPECT_EQ(CalStartEnd(lv), range) << lv;
    EXPECT_EQ(BlockKeyOfLevel(20), "lv_local_1_20");
    EXPECT_EQ(BlockKeyOfLevel(21), "lv_local_21_40");
    EXPECT_EQ(BlockKeyOfLevel(201), "lv_local_201_220");
    // Numbers near the top of the range stay in range.
    const auto top = CalStartEnd(std::numeric_limits<int>::max());
    EXPECT_EQ(top.second - top.first, 19);
}

TEST(LevelLoader, CatalogueBlockIsStoredUnderItsOwnNumbers) {
    World w;
    w.catalogue["lv_local_21_40"] = blockText(21, 20, 10);
    LevelLoader loader(w.sources());
    int calls = 0;
    loader.LoadLevel(25, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    ASSERT_NE(loader.Find(25), nullptr);
    EXPECT_EQ(loader.Find(25)->target.limitNum, 14);
    EXPECT_TRUE(w.serverAsks.empty());
    // Already present: answered without asking anyone.
    bool ok = false;
    loader.LoadLvlJson(40, [&](bool r) { ok = r; });
    EXPECT_TRUE(ok);
    EXPECT_EQ(w.catalogueAsks.size(), 1u);
}

TEST(LevelLoader, ServerBlockIsSavedAndReusedWithoutARequest) {
    World w;
    w.server[{61, 80}] = blockText(61, 20, 30);
    {
        LevelLoader loader(w.sources());
        bool result = false;
        loader.LoadLvlJson(70, [&](bool ok) { result = ok; });
        EXPECT_TRUE(result);
        EXPECT_EQ(w.serverAsks.size(), 1u);
        ASSERT_NE(loader.Find(70), nullptr);
    }
    const auto saved = w.folder / "lv_local_61_80.json";
    ASSERT_TRUE(std::filesystem::exists(saved));
    for (const auto& e : std::filesystem::directory_iterator(w.folder)) EXPECT_EQ(e.path(), saved) << "temporary file left";

    // Next start: the saved copy answers; the server is not asked again.
    w.server.clear();
    LevelLoader next(w.sources());
    bool result = false;
    next.LoadLvlJson(61, [&](bool ok) { result = ok; });
    EXPECT_TRUE(result);
    EXPECT_EQ(w.serverAsks.size(), 1u);
    ASSERT_NE(next.Find(80), nullptr);
    EXPECT_EQ(next.Find(80)->target.limitNum, 49);
}

TEST(LevelLoader, BadTextsNeverStopTheLoad) {
    World w;
    testing_config::LogCapture log;
    // A broken saved copy goes to the server; a broken server answer is not saved.
    std::filesystem::create_directories(w.folder);
    std::ofstream(w.folder / "lv_local_81_100.json") << "{\"list\":[{\"lvl\":";
    w.server[{81, 100}] = "not json";
    LevelLoader loader(w.sources());
    int calls = 0;
    loader.LoadLevel(90, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.serverAsks.size(), 1u);
    std::ifstream in(w.folder / "lv_local_81_100.json");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "{\"list\":[{\"lvl\":");

    // With a good server answer the broken copy is replaced.
    w.server[{81, 100}] = blockText(81, 20, 5);
    LevelLoader again(w.sources());
    bool ok = false;
    again.LoadLvlJson(81, [&](bool r) { ok = r; });
    EXPECT_TRUE(ok);
    std::ifstream in2(w.folder / "lv_local_81_100.json");
    std::string fresh((std::istreambuf_iterator<char>(in2)), std::istreambuf_iterator<char>());
    EXPECT_EQ(fresh, blockText(81, 20, 5));
}

TEST(LevelLoader, MissingUpTo40PlaysLv0UnderTheLevelNumber) {
    World w;
    testing_config::LogCapture log;
    LevelLoader loader(w.sources());
    int calls = 0;
    loader.LoadLevel(35, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(loader.Find(35), nullptr);
    EXPECT_TRUE(w.dice.empty());
    auto first = loader.GetOrSubstitute(35);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lvl, 35);
    EXPECT_EQ(first->target.limitNum, 30);
    EXPECT_TRUE(log.Has("warning|无此关卡，请检查配置！(暂时使用默认关卡) : 35"));
    EXPECT_EQ(loader.GetOrSubstitute(35), first);  // the same record afterwards

    // Without a readable lv_0 a plain compiled-in board still plays.
    w.lv0 = "{";
    LevelLoader bare(w.sources());
    auto plain = bare.GetOrSubstitute(12);
    EXPECT_EQ(plain->lvl, 12);
    EXPECT_GT(plain->target.limitNum, 0);
    EXPECT_FALSE(plain->target.randCodes.empty());
}

TEST(LevelLoader, Beyond40AReusedBlockKeepsItsOrderUnderTheNewNumbers) {
    World w;
    // Only lv_local_141_160 exists; the dice first pick index 2 (41_60, missing), then 7 (141_160).
    w.catalogue["lv_local_141_160"] = blockText(141, 20, 100);
    w.dice = {0, 4};  // candidates [2..10]: pick 0 -> 2; remaining [3..10]: pick 4 -> 7
    LevelLoader loader(w.sources());
    int calls = 0;
    loader.LoadLevel(61, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // The level's own block was asked first, then the server, then the reuse candidates.
    ASSERT_EQ(w.catalogueAsks.size(), 3u);
    EXPECT_EQ(w.catalogueAsks[0], "lv_local_61_80");
    EXPECT_EQ(w.catalogueAsks[1], "lv_local_41_60");
    EXPECT_EQ(w.catalogueAsks[2], "lv_local_141_160");
    EXPECT_EQ(w.serverAsks.size(), 1u);
    for (int i = 0; i < 20; ++i) {
        auto l = loader.Find(61 + i);
        ASSERT_NE(l, nullptr) << i;
        EXPECT_EQ(l->lvl, 141 + i);  // records keep their own numbers
        EXPECT_EQ(l->target.limitNum, 100 + i);
    }
    EXPECT_EQ(loader.Find(141), nullptr);
}

TEST(LevelLoader, ReuseTriesEveryCandidateOnceThenGivesUp) {
    World w;
    LevelLoader loader(w.sources());
    int calls = 0;
    loader.IERandLoadLvlJson(100, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    std::set<std::string> asked(w.catalogueAsks.begin(), w.catalogueAsks.end());
    EXPECT_EQ(asked.size(), 9u);
    EXPECT_EQ(w.catalogueAsks.size(), 9u);
    EXPECT_TRUE(asked.count("lv_local_41_60"));
    EXPECT_TRUE(asked.count("lv_local_201_220"));
    EXPECT_EQ(w.serverAsks.size(), 0u);  // reuse never asks the server
}

TEST(LevelLoader, CompletionsAfterTheLoaderIsGoneAreDropped) {
    World w;
    w.serverDeferred = true;
    w.server[{1, 20}] = blockText(1, 20, 10);
    int calls = 0;
    {
        LevelLoader loader(w.sources());
        loader.LoadLevel(3, [&] { ++calls; });
        EXPECT_EQ(calls, 0);
        ASSERT_EQ(w.pending.size(), 1u);
    }
    w.pending.front()();  // answer arrives late: nothing runs, nothing breaks
    EXPECT_EQ(calls, 0);

    LevelLoader live(w.sources());
    live.LoadLevel(3, [&] { ++calls; });
    w.pending.back()();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(live.Find(3), nullptr);
}

TEST(LevelLoader, AnalyzingUnderANumberRenumbers) {
    World w;
    LevelLoader loader(w.sources());
    EXPECT_TRUE(loader.AnalyzingLvl(205, blockText(41, 3, 1)));
    ASSERT_NE(loader.Find(202), nullptr);
    EXPECT_EQ(loader.Find(202)->lvl, 42);
    EXPECT_FALSE(loader.AnalyzingLvl("{"));
}
