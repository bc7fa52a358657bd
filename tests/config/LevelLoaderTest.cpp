// Where a level's layout comes from: block keys, the source chain, saved server blocks, random reuse
// beyond level 40 and the "lv_0" substitute. Every load ends with exactly one completion.
#include "LogCapture.h"

#include "config/level/LevelLoader.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

using namespace config;

namespace {

// Levels that pass the block check against World's catalogue; `spoil` may break one of them.
LevelDataArray block(int firstLvl, int count, int limitNum) {
    // Limits climb with the level number, so tests can tell records apart: block(21, 20, 10) gives
    // level 25 the limit 10 + 4 = 14. The codes 1 and 2 both have rows in World's elements, and
    // there is one weight per code.
    LevelDataArray b;
    for (int i = 0; i < count; ++i) {
        LevelData l;
        l.lvl = firstLvl + i;
        l.sizeX = 7;
        l.sizeY = 7;
        l.target.limitNum = limitNum + i;
        l.target.randCodes = {1, 2};
        l.target.randCodesWeight = {1, 1};
        l.target.taskCodeNum.Set(1, 5);
        b.list.push_back(l);
    }
    return b;
}

// Serves both as the text a source hands out and as the expected content of a saved file, so the
// file comparisons below are byte for byte.
std::string blockText(int firstLvl, int count, int limitNum) { return ToJsonText(block(firstLvl, count, limitNum)); }

// Changes just the fourth level, firstLvl + 3, which is 224 for a block starting at 221. The other
// nineteen stay valid, so a refused block shows that one bad level is enough.
std::string spoiledBlockText(int firstLvl, const std::function<void(LevelData&)>& spoil) {
    LevelDataArray b = block(firstLvl, 20, 10);
    spoil(b.list[3]);
    return ToJsonText(b);
}

// Binary mode keeps line endings as they are on disk. A file that is missing gives an empty
// string, not an error.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// For messages whose tail carries details of the check. rfind with position 0 can match at the
// start of the line and nowhere else.
bool logHasPrefix(const testing_config::LogCapture& log, const std::string& prefix) {
    for (const auto& line : log.Lines())
        if (line.rfind(prefix, 0) == 0) return true;
    return false;
}

// The outside world of the loader: a catalogue of texts, a server, a folder, a scripted dice.
struct World {
    std::map<std::string, std::string> catalogue;
    // Keys in the order they were requested, misses included, so tests can assert both the order
    // and the number of requests.
    std::vector<std::string> catalogueAsks;
    // Keyed by the first and last level of a block. A pair that is absent stands for a failed
    // request.
    std::map<std::pair<int, int>, std::string> server;
    std::vector<std::pair<int, int>> serverAsks;
    // When set, server answers wait in `pending` until the test runs them by hand; otherwise they
    // arrive inside the request itself.
    bool serverDeferred = false;
    std::deque<std::function<void()>> pending;
    // Results for `random`, taken from the front. Once it is empty, the lowest value of the asked
    // range is returned.
    std::deque<int> dice;
    std::filesystem::path folder;
    // The size 8 x 8 and the limit 30 differ from the 7 x 7 boards of block(), so a test can
    // recognise that lv_0 is being played.
    std::optional<std::string> lv0 = std::string(R"({"lvl":0,"sizeX":8,"sizeY":8,"target":{"limitNum":30}})");
    // The element catalogue server and saved blocks are checked against; unset when `noCatalogue`.
    std::vector<ElementInfo_General> elements;
    bool noCatalogue = false;

    // Must run inside a test, because current_test_info() is null elsewhere. The process id and
    // the test name keep tests apart, but two Worlds in one test share a folder, and building the
    // second wipes what the first left. The folder is not created here: a test that plants a file
    // has to create it first.
    World() {
        folder =
            std::filesystem::temp_directory_path() / ("pg_levels_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        // ID and Code are the same number in these rows. Code 99 has no row, which the
        // failing-check tests rely on.
        for (const auto& [code, type] : {std::pair{1, "red"}, {2, "blue"}, {5, "h"}, {6, "v"}, {7, "e"}, {8, "j"}}) {
            ElementInfo_General row;
            row.ID = row.Code = code;
            row.ResName = type;
            row.EleType = type;
            elements.push_back(row);
        }
    }
    ~World() { std::filesystem::remove_all(folder); }

    // The callbacks hold `this`, so the World has to outlive its loaders and stay in place. They
    // read the members when called, so changing `server` or `lv0` later takes effect;
    // `noCatalogue` is read here and must be set before this call.
    LevelSources sources() {
        LevelSources s;
        // Answers before returning, so a load served from here has completed by the time LoadLevel
        // returns.
        s.catalogue = [this](const std::string& key, TextCompletion done) {
            catalogueAsks.push_back(key);
            auto it = catalogue.find(key);
            if (it == catalogue.end()) done(false, "");
            else done(true, it->second);
        };
        s.server = [this](int start, int end, TextCompletion done) {
            serverAsks.emplace_back(start, end);
            auto it = server.find({start, end});
            // The result is settled and copied now, so a deferred answer keeps it even if the test
            // changes `server` before running it.
            const bool ok = it != server.end();
            const std::string text = ok ? it->second : "";
            if (serverDeferred) pending.push_back([done, ok, text] { done(ok, text); });
            else done(ok, text);
        };
        s.persistentFolder = folder;
        s.builtInLv0 = [this] { return lv0; };
        if (!noCatalogue)
            s.elements = [this] {
                // The pointers lead into `elements` and hold as long as that vector is not
                // changed.
                std::vector<const ElementInfo_General*> rows;
                for (const auto& row : elements) rows.push_back(&row);
                return rows;
            };
        // The range is half open: `lo` may come up, `hi` may not. A scripted value outside it
        // fails the test, which catches a script that no longer fits the number of candidates
        // left.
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
    // Blocks hold twenty levels and begin at 1, so 20 closes the first block and 21 opens the
    // second. Level 0 is taken into the first block instead of getting a range of its own.
    const std::pair<int, std::pair<int, int>> cases[] = {
        {1, {1, 20}}, {20, {1, 20}}, {21, {21, 40}}, {40, {21, 40}}, {45, {41, 60}}, {220, {201, 220}}, {0, {1, 20}}};
    for (const auto& [lv, range] : cases) EXPECT_EQ(CalStartEnd(lv), range) << lv;
    EXPECT_EQ(BlockKeyOfLevel(20), "lv_local_1_20");
    EXPECT_EQ(BlockKeyOfLevel(21), "lv_local_21_40");
    EXPECT_EQ(BlockKeyOfLevel(201), "lv_local_201_220");
    // Numbers near the top of the range stay in range.
    const auto top = CalStartEnd(std::numeric_limits<int>::max());
    // 2147483647 would fall in a block from 2147483641 to 2147483660, and that end does not fit an
    // int. The check fixes the width of the range: 20 levels, a difference of 19.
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
    // Level 25 is the fifth of the block, so its limit is 10 + 4 = 14.
    EXPECT_EQ(loader.Find(25)->target.limitNum, 14);
    EXPECT_TRUE(w.serverAsks.empty());
    // Already present: answered without asking anyone.
    bool ok = false;
    // 40 is the last level of the block that loading 25 brought in, so one load has to store the
    // whole block, not just the level asked for.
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
    // The file is named after the block key. The loop below then makes sure the folder holds
    // nothing else.
    const auto saved = w.folder / "lv_local_61_80.json";
    ASSERT_TRUE(std::filesystem::exists(saved));
    for (const auto& e : std::filesystem::directory_iterator(w.folder))
        EXPECT_EQ(e.path(), saved) << "temporary file left";

    // Next start: the saved copy answers; the server is not asked again.
    w.server.clear();
    // A new loader starts with no levels in memory and the server has no blocks left, so success
    // here can come from the saved file alone.
    LevelLoader next(w.sources());
    bool result = false;
    next.LoadLvlJson(61, [&](bool ok) { result = ok; });
    EXPECT_TRUE(result);
    EXPECT_EQ(w.serverAsks.size(), 1u);
    ASSERT_NE(next.Find(80), nullptr);
    // 30 + (80 - 61) = 49: the last level survived the trip through the file.
    EXPECT_EQ(next.Find(80)->target.limitNum, 49);
}

TEST(LevelLoader, BadTextsNeverStopTheLoad) {
    World w;
    testing_config::LogCapture log;
    // A broken saved copy goes to the server; a broken server answer is not saved.
    std::filesystem::create_directories(w.folder);
    // The text stops in the middle of a record. The stream is a temporary that closes at the end
    // of the statement, so the file is complete on disk before the loader opens it.
    std::ofstream(w.folder / "lv_local_81_100.json") << "{\"list\":[{\"lvl\":";
    w.server[{81, 100}] = "not json";
    LevelLoader loader(w.sources());
    int calls = 0;
    loader.LoadLevel(90, [&] { ++calls; });
    // Saved copy and server both fail, yet the caller still gets its one completion.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.serverAsks.size(), 1u);
    std::ifstream in(w.folder / "lv_local_81_100.json");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A copy that cannot be parsed stays in place untouched, unlike one that parses but fails its
    // check, which is renamed to .rejected.
    EXPECT_EQ(kept, "{\"list\":[{\"lvl\":");

    // With a good server answer the broken copy is replaced.
    w.server[{81, 100}] = blockText(81, 20, 5);
    LevelLoader again(w.sources());
    bool ok = false;
    again.LoadLvlJson(81, [&](bool r) { ok = r; });
    EXPECT_TRUE(ok);
    std::ifstream in2(w.folder / "lv_local_81_100.json");
    std::string fresh((std::istreambuf_iterator<char>(in2)), std::istreambuf_iterator<char>());
    // The broken text is gone entirely, with no remainder after the new block.
    EXPECT_EQ(fresh, blockText(81, 20, 5));
}

TEST(LevelLoader, MissingUpTo40PlaysLv0UnderTheLevelNumber) {
    World w;
    testing_config::LogCapture log;
    LevelLoader loader(w.sources());
    int calls = 0;
    loader.LoadLevel(35, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // The load ends without storing anything under 35. The substitute comes into being when
    // GetOrSubstitute is asked for it.
    EXPECT_EQ(loader.Find(35), nullptr);
    EXPECT_TRUE(w.dice.empty());
    auto first = loader.GetOrSubstitute(35);
    ASSERT_NE(first, nullptr);
    // The lv_0 text says level 0; the record handed out carries the number that was asked for.
    EXPECT_EQ(first->lvl, 35);
    EXPECT_EQ(first->target.limitNum, 30);
    EXPECT_TRUE(log.Has("warning|无此关卡，请检查配置！(暂时使用默认关卡) : 35"));
    EXPECT_EQ(loader.GetOrSubstitute(35), first); // the same record afterwards

    // Without a readable lv_0 a plain compiled-in board still plays.
    w.lv0 = "{";
    // No load is needed first: GetOrSubstitute works on a fresh loader. What is checked is that
    // the board can be played, with a positive limit and some refill codes.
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
    // The dice give positions in the list of remaining candidates, not block numbers. Candidate n
    // starts at level 20 * n + 1, so 2 means 41_60 and 7 means 141_160.
    w.dice = {0, 4}; // candidates [2..10]: pick 0 -> 2; remaining [3..10]: pick 4 -> 7
    LevelLoader loader(w.sources());
    int calls = 0;
    loader.LoadLevel(61, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // The level's own block was asked first, then the server, then the reuse candidates.
    ASSERT_EQ(w.catalogueAsks.size(), 3u);
    EXPECT_EQ(w.catalogueAsks[0], "lv_local_61_80");
    EXPECT_EQ(w.catalogueAsks[1], "lv_local_41_60");
    EXPECT_EQ(w.catalogueAsks[2], "lv_local_141_160");
    // The one server request is for the level's own block; the two reuse candidates add none.
    EXPECT_EQ(w.serverAsks.size(), 1u);
    for (int i = 0; i < 20; ++i) {
        auto l = loader.Find(61 + i);
        ASSERT_NE(l, nullptr) << i;
        // Level 61 is answered by the record numbered 141, level 80 by the one numbered 160. Code
        // that gets a reused level must not take `lvl` for the number being played.
        EXPECT_EQ(l->lvl, 141 + i); // records keep their own numbers
        EXPECT_EQ(l->target.limitNum, 100 + i);
    }
    // The reused block is stored under the new numbers and not under its own as well.
    EXPECT_EQ(loader.Find(141), nullptr);
}

TEST(LevelLoader, ReuseTriesEveryCandidateOnceThenGivesUp) {
    World w;
    LevelLoader loader(w.sources());
    int calls = 0;
    // Called directly, so the level's own block is not tried beforehand. With empty dice, each
    // pick takes the first remaining candidate.
    loader.IERandLoadLvlJson(100, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // Candidates 2 to 10 make nine blocks, 41_60 to 201_220. Nine requests with nine distinct keys
    // mean that none was repeated and none skipped.
    std::set<std::string> asked(w.catalogueAsks.begin(), w.catalogueAsks.end());
    EXPECT_EQ(asked.size(), 9u);
    EXPECT_EQ(w.catalogueAsks.size(), 9u);
    EXPECT_TRUE(asked.count("lv_local_41_60"));
    EXPECT_TRUE(asked.count("lv_local_201_220"));
    EXPECT_EQ(w.serverAsks.size(), 0u); // reuse never asks the server
}

TEST(LevelLoader, CompletionsAfterTheLoaderIsGoneAreDropped) {
    World w;
    w.serverDeferred = true;
    w.server[{1, 20}] = blockText(1, 20, 10);
    int calls = 0;
    {
        LevelLoader loader(w.sources());
        // The catalogue has no block 1_20, so the load goes on to the server, whose answer is held
        // back. That leaves the load open when the loader is destroyed.
        loader.LoadLevel(3, [&] { ++calls; });
        EXPECT_EQ(calls, 0);
        ASSERT_EQ(w.pending.size(), 1u);
    }
    w.pending.front()(); // answer arrives late: nothing runs, nothing breaks
    EXPECT_EQ(calls, 0);

    LevelLoader live(w.sources());
    live.LoadLevel(3, [&] { ++calls; });
    // The stale answer was run but not removed from the queue, so the live loader's request is at
    // the back.
    w.pending.back()();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(live.Find(3), nullptr);
}

TEST(LevelLoader, AnalyzingUnderANumberRenumbers) {
    World w;
    LevelLoader loader(w.sources());
    // 205 picks the target block 201 to 220, and storing begins at its first number: the records
    // 41, 42 and 43 go to 201, 202 and 203. As with reuse, they keep their own `lvl`.
    EXPECT_TRUE(loader.AnalyzingLvl(205, blockText(41, 3, 1)));
    ASSERT_NE(loader.Find(202), nullptr);
    EXPECT_EQ(loader.Find(202)->lvl, 42);
    EXPECT_FALSE(loader.AnalyzingLvl("{"));
}

// A downloaded block is checked as `levels check` checks a block file before it is saved or played.
TEST(LevelLoader, ServerBlockThatFailsItsCheckIsNeitherSavedNorPlayed) {
    // Each case damages level 224, the fourth of the block. The loop then loads 230, an intact
    // level, to show that the whole block is refused.
    const std::pair<const char*, std::function<void(LevelData&)>> spoils[] = {
        {"no refill codes", [](LevelData& l) { l.target.randCodes.clear(), l.target.randCodesWeight.clear(); }},
        {"refill code without a catalogue row",
         [](LevelData& l) {
             // Two codes still face two weights, so the missing row for 99 is what makes this
             // level fail.
             l.target.randCodes = {1, 99};
         }},
        {"board of no columns", [](LevelData& l) { l.sizeX = 0; }},
        {"code that is not a number",
         [](LevelData& l) {
             l.data = {{0, 0, "1|x"}};
         }},
        {"level numbered out of place", [](LevelData& l) { l.lvl = 7; }},
    };
    for (const auto& [what, spoil] : spoils) {
        // A new World per case clears the folder, so a file wrongly saved in one round cannot
        // affect the next.
        World w;
        testing_config::LogCapture log;
        w.server[{221, 240}] = spoiledBlockText(221, spoil);
        LevelLoader loader(w.sources());
        int calls = 0;
        loader.LoadLevel(230, [&] { ++calls; });
        EXPECT_EQ(calls, 1) << what;
        EXPECT_EQ(loader.Find(230), nullptr) << what;
        EXPECT_EQ(loader.Find(221), nullptr) << what << ": no level of a failing block is kept";
        EXPECT_FALSE(std::filesystem::exists(w.folder / "lv_local_221_240.json")) << what;
        EXPECT_TRUE(logHasPrefix(log, "error|level block lv_local_221_240 from the server fails its check; not kept: "))
            << what;
    }
    // Without a catalogue to check against, nothing downloaded is kept.
    World w;
    testing_config::LogCapture log;
    w.noCatalogue = true;
    w.server[{221, 240}] = blockText(221, 20, 10);
    LevelLoader loader(w.sources());
    // Starts as true, so a false result also proves that the completion ran.
    bool ok = true;
    loader.LoadLvlJson(221, [&](bool r) { ok = r; });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(std::filesystem::exists(w.folder / "lv_local_221_240.json"));
}

TEST(LevelLoader, SavedCopyThatFailsItsCheckIsSetAsideAndNotUsed) {
    World w;
    testing_config::LogCapture log;
    std::filesystem::create_directories(w.folder);
    const std::string bad =
        spoiledBlockText(221, [](LevelData& l) { l.target.randCodes.clear(), l.target.randCodesWeight.clear(); });
    std::ofstream(w.folder / "lv_local_221_240.json") << bad;
    {
        // Offline: the level is not played from the bad copy, and the copy is out of the way.
        LevelLoader loader(w.sources());
        int calls = 0;
        // The saved copy fails its check, the server is then asked and has nothing, and the load
        // still completes without storing 224.
        loader.LoadLevel(224, [&] { ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(loader.Find(224), nullptr);
        EXPECT_EQ(w.serverAsks.size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(w.folder / "lv_local_221_240.json"));
        // Setting aside keeps the bytes, so the bad text can still be examined.
        EXPECT_EQ(readFile(w.folder / "lv_local_221_240.json.rejected"), bad);
        EXPECT_TRUE(logHasPrefix(log, "error|saved level block lv_local_221_240 fails its check; set aside as "
                                      "lv_local_221_240.json.rejected, not used: "));
    }
    // Online again: the server's good block is saved and played.
    std::ofstream(w.folder / "lv_local_221_240.json") << bad;
    // The bad copy is in place again and a .rejected file already exists from the first round;
    // neither may stop the server's block from being saved.
    w.server[{221, 240}] = blockText(221, 20, 10);
    LevelLoader loader(w.sources());
    bool ok = false;
    loader.LoadLvlJson(224, [&](bool r) { ok = r; });
    EXPECT_TRUE(ok);
    ASSERT_NE(loader.Find(224), nullptr);
    EXPECT_EQ(loader.Find(224)->target.randCodes, (std::vector<int>{1, 2}));
    EXPECT_EQ(readFile(w.folder / "lv_local_221_240.json"), blockText(221, 20, 10));

    // A saved copy that fails is not reused beyond the authored levels either.
    World r;
    // `r` has the same folder as `w`, since both belong to one test. Its constructor has just
    // emptied it, so the folder must be created again.
    std::filesystem::create_directories(r.folder);
    std::ofstream(r.folder / "lv_local_41_60.json")
        << spoiledBlockText(41, [](LevelData& l) { l.target.randCodes = {99}; });
    // The first pick is candidate 2, the block 41_60 planted above, so the bad copy is really met.
    r.dice = {0};
    LevelLoader reuse(r.sources());
    reuse.IERandLoadLvlJson(250, [] {});
    EXPECT_EQ(reuse.Find(250), nullptr);
    EXPECT_TRUE(std::filesystem::exists(r.folder / "lv_local_41_60.json.rejected"));
}

// Whatever its source, a level the board cannot build is not stored: it plays lv_0.
TEST(LevelLoader, LevelsTheBoardCannotBuildPlayLv0) {
    World w;
    testing_config::LogCapture log;
    // Levels 21 to 25 are changed below and 26 stays as built. The first four must be refused; 25,
    // with 19 x 19, must pass although 22 fails with 20 rows.
    LevelDataArray b = block(21, 20, 10);
    b.list[0].sizeX = 0;
    b.list[1].sizeY = 20;
    b.list[2].data = {{0, 0, "1|x"}};
    b.list[3].data = {{0, 0, ""}};
    b.list[4].sizeX = 19;
    b.list[4].sizeY = 19;
    // A catalogue block is sifted level by level: the bad ones are dropped and the rest are kept.
    // A server block is refused as a whole.
    w.catalogue["lv_local_21_40"] = ToJsonText(b);
    LevelLoader loader(w.sources());
    loader.LoadLevel(21, [] {});
    for (int lvl : {21, 22, 23, 24}) {
        EXPECT_EQ(loader.Find(lvl), nullptr) << lvl;
        const auto played = loader.GetOrSubstitute(lvl);
        EXPECT_EQ(played->lvl, lvl);
        // The block's boards are 7 wide, or 0 in the case of level 21, so a width of 8 can come
        // from lv_0 alone.
        EXPECT_EQ(played->sizeX, 8) << "lv_0";
        EXPECT_EQ(played->target.limitNum, 30) << "lv_0";
    }
    EXPECT_TRUE(
        logHasPrefix(log, "error|level 21 is not kept, the board cannot build it: level 21: sizeX/sizeY: 0 x 7"));
    ASSERT_NE(loader.Find(25), nullptr) << "the largest board the frame allows";
    ASSERT_NE(loader.Find(26), nullptr);

    // An lv_0 the board cannot build gives way to the plain compiled-in board.
    w.lv0 = R"({"lvl":0,"sizeX":30,"sizeY":8,"target":{"limitNum":5}})";
    LevelLoader bare(w.sources());
    // Substitute is called without a load. The unusable lv_0 has the limit 5, so a higher limit
    // shows that the board is not a repaired copy of it.
    const auto plain = bare.Substitute(3);
    EXPECT_EQ(plain->sizeX, 8);
    EXPECT_GT(plain->target.limitNum, 5);
    // The board made by Substitute is stored, so the later call hands out the same record.
    EXPECT_EQ(bare.GetOrSubstitute(3), plain);
}
