// The automation contract against bad input: deep nesting, wrong-typed and out-of-range
// arguments, screenshot paths that are not plain files, and a damaged settings store.
#include "AutomationSession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace automation_contract_test {

using engine::OrderedJson;

namespace {

// Gives a test an empty folder: whatever an earlier run with the same process id left there is
// removed first. The tests delete the folder themselves at their end.
std::filesystem::path tempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// An answer without an error gives "(none)", so a search for the expected text fails readably. The
// answer must be an object, since value() throws on other types.
std::string error(const OrderedJson& answer) { return answer.value("error", std::string("(none)")); }

} // namespace

// 100000 levels are far beyond the limit of 256 and could exhaust the stack of a recursive parser.
// Two commands carry the nested value in different fields, and a plain third one shows that the
// session still answers.
TEST(AutomationContract, DeepNestingIsRefusedAndTheSessionGoesOn) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const auto r = RunSession({
        R"({"cmd":"board.load","level":)" + deep + "}",
        R"({"cmd":"settings.set","key":"k","string":)" + deep + "}",
        R"({"cmd":"advance","seconds":0.1})",
    });
    ASSERT_EQ(r.status, 0) << "the client survives";
    // Stops the test here if answers are missing, before they are indexed.
    ASSERT_EQ(r.answers.size(), 3u);
    for (std::size_t i : {0u, 1u}) {
        EXPECT_EQ(r.answers[i]["ok"], false) << i;
        EXPECT_NE(error(r.answers[i]).find("nested deeper than 256"), std::string::npos) << error(r.answers[i]);
    }
    EXPECT_EQ(r.answers[2]["ok"], true);
}

TEST(AutomationContract, WrongArgumentsAreNamed) {
    struct Case {
        std::string line, error;
    };
    // Each case pairs a command with a part of the message it must produce. The integers fail in
    // different ways: 1e300 and -3000000000 are out of range, 1.5 has a fraction, and
    // 18446744073709551615 is the largest unsigned 64-bit number, which would become -1 if it were
    // simply cut to an int.
    const std::vector<Case> cases = {
        {R"({"cmd":"advance","seconds":"1"})", "field 'seconds': expected a number, got string"},
        {R"({"cmd":"advance"})", "field 'seconds': missing"},
        {R"({"cmd":"settings.get","key":7})", "field 'key': expected a string, got number"},
        {R"({"cmd":"settings.get","key":"Music","int":1e300})", "field 'int': expected an integer from -2147483648 to 2147483647"},
        {R"({"cmd":"settings.get","key":"Music","int":-3000000000})", "field 'int': expected an integer"},
        {R"({"cmd":"settings.get","key":"Music","int":"1"})", "field 'int': expected an integer, got string"},
        {R"({"cmd":"settings.set","key":"Music","int":1.5})", "field 'int': expected an integer"},
        {R"({"cmd":"settings.set","key":"Music","int":18446744073709551615})", "field 'int': expected an integer"},
        {R"({"cmd":"screenshot","file":["a"]})", "field 'file': expected a string, got array"},
        {R"({"cmd":"press","sx":1,"sy":null})", "field 'sy': expected a number, got null"},
    };
    std::vector<std::string> lines;
    for (const auto& c : cases) lines.push_back(c.line);
    // Neither settings.set case tries to store 7, so getting 7 back means that the fallback was
    // used.
    lines.push_back(R"({"cmd":"settings.get","key":"Music","int":7})");
    const auto r = RunSession(lines);
    ASSERT_EQ(r.answers.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(r.answers[i]["ok"], false) << cases[i].line;
        EXPECT_NE(error(r.answers[i]).find(cases[i].error), std::string::npos) << cases[i].line << " -> " << error(r.answers[i]);
        // The message must be the client's own wording, not the JSON library's exception text.
        EXPECT_EQ(error(r.answers[i]).find("json.exception"), std::string::npos) << error(r.answers[i]);
    }
    EXPECT_EQ(r.answers.back(), OrderedJson::parse(R"({"ok":true,"int":7})")) << "nothing was stored";
}

TEST(AutomationContract, ScreenshotWritesThroughLinksAndRefusesSpecialFiles) {
    const auto dir = tempDir("popgrove-shot-paths");
    const auto real = dir / "real.png", link = dir / "link.png", fifo = dir / "pipe.png", folder = dir / "folder.png";
    { std::ofstream(real) << "old"; }
    // A relative target is resolved from the link's own folder, so this points at real.png beside
    // it.
    std::filesystem::create_symlink("real.png", link);
    // Opening a FIFO for writing normally blocks until a reader comes, so a client that simply
    // opened the path would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    const auto linkToFifo = dir / "link-to-pipe.png", dangling = dir / "dangling.png";
    std::filesystem::create_symlink(fifo, linkToFifo);
    // new.png does not exist yet; the screenshot has to create it through the link.
    std::filesystem::create_symlink(dir / "new.png", dangling);
    // The path is pasted into the JSON unescaped, so it must hold no quote or backslash.
    auto shot = [](const std::filesystem::path& p) { return R"({"cmd":"screenshot","file":")" + p.string() + R"("})"; };
    // The answers come in this order: 0 is the link, 1 to 4 are the targets to be refused, and 5
    // is the dangling link.
    const auto r = RunSession({shot(link), shot(fifo), shot(linkToFifo), shot(folder), shot("/dev/null"), shot(dangling)});
    ASSERT_EQ(r.answers.size(), 6u);
    EXPECT_EQ(r.answers[0]["ok"], true) << error(r.answers[0]);
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link is kept";
    // The file held the 3 bytes "old", so a size above 1000 shows that it was rewritten.
    EXPECT_GT(std::filesystem::file_size(real), 1000u) << "and the picture went to its target";
    for (std::size_t i : {1u, 2u, 3u, 4u}) {
        EXPECT_EQ(r.answers[i]["ok"], false) << i;
        EXPECT_NE(error(r.answers[i]).find("cannot write the screenshot"), std::string::npos) << error(r.answers[i]);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << "a FIFO is not replaced";
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_EQ(r.answers[5]["ok"], true) << error(r.answers[5]);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "new.png")) << "a dangling link is written through too";
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << "no temporary left: " << e.path();
    std::filesystem::remove_all(dir);
}

TEST(AutomationContract, ADamagedSettingsStoreDoesNotStopTheClient) {
    const auto dir = tempDir("popgrove-damaged-store");
    { std::ofstream(dir / "settings.db") << std::string(8192, 'z'); }
    // The store is 8192 bytes of 'z', which is no database. The fallback 1 differs from the 0 just
    // set, so reading 0 proves that the client stored the value despite the damage.
    const auto r = RunSession({R"({"cmd":"settings.set","key":"Music","int":0})", R"({"cmd":"settings.get","key":"Music","int":1})"},
                              "--data-dir " + dir.string());
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.answers.size(), 2u);
    EXPECT_EQ(r.answers[1]["int"], 0);
    // The damaged file must survive under a new name. Only the start of that name is checked, so
    // its ending may vary.
    bool kept = false;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        kept = kept || e.path().filename().string().starts_with("settings.db.damaged-");
    EXPECT_TRUE(kept);
    std::filesystem::remove_all(dir);
}

} // namespace automation_contract_test
