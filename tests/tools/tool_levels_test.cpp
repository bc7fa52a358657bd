// popgrove-tool's level commands run as a program: `levels play` on a tiny folder (text and JSON),
// and `levels check --play` passing a winnable block and failing one whose level cannot be won.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Runs the tool as a child process on level folders written to a scratch directory, then checks
// its exit status and what it printed. Each test first calls WriteBlock to lay down the JSON and
// then RunTool, which waits for the program and returns an Outcome holding the status and both
// output streams. The two steps share the fixture's dir: the levels go into its Levels subfolder
// and the captured output beside it.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the program could not be started or did not exit normally, so a death by
    // signal cannot pass for an exit code, which lies in 0 to 255.
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string; nothing is thrown.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Outcome RunTool(const std::vector<std::string>& args, const fs::path& dir) {
    std::vector<std::string> argv = {POPGROVE_TOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // cargv only points into the strings that argv owns, so argv must not grow or change after
    // this loop. The null entry added next ends the list, as posix_spawn requires.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    const fs::path out = dir / "out.txt", err = dir / "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files rather than pipes because the parent reads it only after waitpid: a
    // child that filled a pipe would block and the wait would not end. O_TRUNC drops the text of
    // an earlier run in the same test.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Outcome o;
    if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    o.out = ReadFile(out);
    o.err = ReadFile(err);
    return o;
}

const std::string kCatalogue = std::string(POPGROVE_SOURCE) + "/assets/Pack/ExcelData/ElementInfo_General.csv";

// A 7 x 7 level of four colours asking for `reds` red blocks in `moves` moves.
nlohmann::json Level(int number, int moves, int reds) {
    // The JSON library turns a brace list made up of pairs that start with a string into an object
    // and other lists into arrays. mkeys and mvalues match by position, so here code 1 is wanted
    // `reds` times.
    return {{"lvl", number},
            {"sizeX", 7},
            {"sizeY", 7},
            {"data", nlohmann::json::array()},
            {"target",
             {{"limitType", 0},
              {"limitNum", moves},
              {"randCodes", {1, 2, 3, 4}},
              {"randCodesWeight", {10, 10, 10, 10}},
              {"taskCodeNum", {{"mkeys", {1}}, {"mvalues", {reds}}}}}}};
}

class ToolLevels : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time from deleting each
        // other's folders.
        dir = fs::temp_directory_path() / ("popgrove-tool-levels-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "Levels");
    }
    void TearDown() override { fs::remove_all(dir); }

    // A full block of 20 levels (and lv_0), each 20 moves for 8 reds except those in `tight`.
    void WriteBlock(const std::map<int, std::pair<int, int>>& tight = {}) {
        // `tight` maps a level number to its moves and reds: {{2, {3, 40}}} gives level 2 three
        // moves for forty reds and leaves the other nineteen at 20 and 8.
        nlohmann::json list = nlohmann::json::array();
        for (int n = 1; n <= 20; ++n) {
            const auto it = tight.find(n);
            // Records are added in rising order because a block's levels are numbered by position,
            // starting from the number in its file name.
            list.push_back(it == tight.end() ? Level(n, 20, 8) : Level(n, it->second.first, it->second.second));
        }
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the tool is started.
        std::ofstream(dir / "Levels" / "lv_local_1_20.json") << nlohmann::json{{"list", list}}.dump();
        std::ofstream(dir / "Levels" / "lv_0.json") << Level(0, 20, 8).dump();
    }

    fs::path dir;
};

} // namespace

TEST_F(ToolLevels, PlayPrintsEveryLevelAndStrategy) {
    WriteBlock({{2, {3, 40}}});
    const Outcome o = RunTool({"levels", "play", (dir / "Levels").string(), "--levels", "1-2", "--runs", "3", "--jobs", "2",
                               "--catalogue", kCatalogue},
                              dir);
    ASSERT_EQ(o.status, 0) << o.err;
    // Level 1 is easy for both; level 2 (three moves for forty reds) is lost by both.
    EXPECT_NE(o.out.find("level moves  strategy"), std::string::npos) << o.out;
    // The match includes the padding between columns, so a change of column width in the tool's
    // table has to be made here too.
    EXPECT_NE(o.out.find("    1    20  greedy         3/3  100%"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("    1    20  strong         3/3  100%"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("    2     3  greedy         0/3    0%         -    -     0%"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("    2     3  strong         0/3    0%"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("    3    20"), std::string::npos) << "only the levels asked for";
    // Levels 1 and 2 are the only ones played in this range: 3 wins of 3 and 0 of 3 average to
    // 50%.
    EXPECT_NE(o.out.find("  1-10   greedy     50%"), std::string::npos) << o.out;
}

TEST_F(ToolLevels, PlayJsonHasTheFiguresAndEveryPlay) {
    WriteBlock();
    const Outcome o = RunTool({"levels", "play", (dir / "Levels").string(), "--levels", "3", "--runs", "4", "--strategy", "greedy",
                               "--json", "--catalogue", kCatalogue},
                              dir);
    // Stops the test on failure, since parsing output that is not JSON would throw and hide the
    // message on stderr.
    ASSERT_EQ(o.status, 0) << o.err;
    const auto j = nlohmann::json::parse(o.out);
    EXPECT_EQ(j["runs"], 4);
    ASSERT_EQ(j["levels"].size(), 1u);
    const auto& level = j["levels"][0];
    EXPECT_EQ(level["level"], 3);
    EXPECT_EQ(level["block"], "lv_local_1_20");
    EXPECT_EQ(level["limit"], 20);
    EXPECT_FALSE(level.contains("strong"));
    const auto& g = level["greedy"];
    EXPECT_EQ(g["runs"], 4);
    EXPECT_EQ(g["wins"], 4);
    EXPECT_EQ(g["winRate"], 1.0);
    EXPECT_EQ(g["bonus"], 4);
    ASSERT_EQ(g["moves"].size(), 4u);
    int most = 0;
    for (const auto& m : g["moves"]) most = std::max(most, m.get<int>());
    // By nearest rank the 90th percentile of four values is number ceil(0.9 x 4) = 4 in rising
    // order, which is the largest.
    EXPECT_EQ(g["movesP90"], most);
    EXPECT_LE(g["movesMedian"].get<int>(), most);
}

TEST_F(ToolLevels, PlayRefusesWhatItCannotDo) {
    WriteBlock();
    const std::string levels = (dir / "Levels").string();
    EXPECT_NE(RunTool({"levels", "play", levels, "--strategy", "lucky"}, dir).status, 0);
    EXPECT_NE(RunTool({"levels", "play", levels, "--levels", "5-2"}, dir).status, 0);
    // The range is well formed but lies past the block's levels 1 to 20, so this covers an empty
    // selection rather than a bad argument.
    const Outcome none = RunTool({"levels", "play", levels, "--levels", "30-40", "--catalogue", kCatalogue}, dir);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no level to play"), std::string::npos) << none.err;
}

TEST_F(ToolLevels, CheckPlayPassesAWinnableBlock) {
    WriteBlock();
    const Outcome o = RunTool({"levels", "check", (dir / "Levels").string(), "--catalogue", kCatalogue, "--play", "--jobs", "2"}, dir);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("sampled levels played"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("no problems"), std::string::npos) << o.out;
}

TEST_F(ToolLevels, CheckPlayFailsABlockWithAnUnwinnableLevel) {
    // One move for forty reds: no strategy can win it, and the static check cannot see that.
    WriteBlock({{7, {1, 40}}});
    const std::string levels = (dir / "Levels").string();
    // The same folder must pass without --play first, which shows that the failure below comes
    // from the plays alone.
    EXPECT_EQ(RunTool({"levels", "check", levels, "--catalogue", kCatalogue}, dir).status, 0);
    const Outcome o = RunTool({"levels", "check", levels, "--catalogue", kCatalogue, "--play", "--play-runs", "3", "--jobs", "2"}, dir);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("lv_local_1_20 level 7: the strong bot won none of 3 plays in its 1 moves"), std::string::npos) << o.err;
}
