// The client's press and screenshot commands, and the fall-back to headless without a display.
#include "AutomationSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace render_commands_test {

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(RenderCommands, PressAndScreenshot) {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("popgrove-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "toast.png").string();
    // Good and bad commands are mixed on purpose: answers keep the order of the commands, so
    // indexes 1, 2, 4 and 5 are a negative coordinate, a missing sy, an empty file name and a
    // missing folder. The session must survive them all and still answer the last command.
    const auto r = RunSession(
        {
            R"({"cmd":"press","sx":540,"sy":960})",
            R"({"cmd":"press","sx":-1,"sy":960})",
            R"({"cmd":"press","sx":540})",
            R"({"cmd":"screenshot","file":")" + shot + R"("})",
            R"({"cmd":"screenshot","file":""})",
            R"({"cmd":"screenshot","file":")" + (dir / "no/such/dir/x.png").string() + R"("})",
            R"({"cmd":"views"})",
        },
        "--toast 闯关成功");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.answers.size(), 7u);
    EXPECT_EQ(r.answers[0], engine::OrderedJson::parse(R"({"ok":true})"));
    for (std::size_t i : {1u, 2u, 4u, 5u}) EXPECT_EQ(r.answers[i]["ok"], false) << i;
    EXPECT_EQ(r.answers[3], engine::OrderedJson::parse(R"({"ok":true,"width":540,"height":960})"));
    const std::string png = readFile(shot);
    ASSERT_GT(png.size(), 10000u) << "the background and the toast, not an empty frame";
    // A PNG file starts with a byte outside ASCII, followed by these three letters, hence the
    // offset of 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(r.answers[6], engine::OrderedJson::parse(R"({"ok":true,"views":[]})"));
    std::filesystem::remove_all(dir);
}

TEST(RenderCommands, NoDisplayFallsBackToHeadless) {
    // The variables are removed for the child process alone, and stderr is merged into the pipe so
    // that log lines can be searched too.
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + POPGROVE_CLIENT +
                                " --run-seconds 0.2 --log-level warn 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string out;
    // The character is held as an int because EOF must stay distinct from a byte of value 255.
    for (int c; (c = std::fgetc(pipe)) != EOF;) out.push_back(static_cast<char>(c));
    const int raw = ::pclose(pipe);
    // The value from pclose is a wait status, so the exit code means something only after
    // WIFEXITED holds.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
    EXPECT_NE(out.find("headless frames"), std::string::npos) << out;
}

} // namespace render_commands_test
