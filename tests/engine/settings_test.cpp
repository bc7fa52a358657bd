/*
 * Checks the key-value store and the atomic file writes against real files in fresh temporary
 * folders. Settings is reached through static calls and holds one open store, so the tests close
 * it before they open it again or delete its folder. Beyond plain reads and writes, they kill a
 * writing process, damage the file and point at a folder that doesn't exist, to pin down which
 * data must survive and which failures must be reported.
 */
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using engine::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a modifiable array rather
        // than a pointer to a literal.
        char pattern[] = "/tmp/popgrove-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        Settings::Open(dir_ / "settings.db");
    }
    void TearDown() override {
        Settings::Close();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

} // namespace

TEST_F(SettingsTest, ValuesDefaultsAndKinds) {
    EXPECT_EQ(Settings::GetInt("Music", 1), 1) << "a missing key gives the caller's default";
    EXPECT_EQ(Settings::GetString("UserData", "none"), "none");
    Settings::SetInt("Music", 0);
    // Quotes, a semicolon, SQL words and non-ASCII text have to come back byte for byte, which
    // fails if a value is ever pasted into a statement.
    Settings::SetString("UserData", "{\"a\":1} 中文 ' ; DROP TABLE prefs; --");
    EXPECT_EQ(Settings::GetInt("Music", 1), 0);
    EXPECT_EQ(Settings::GetString("UserData"), "{\"a\":1} 中文 ' ; DROP TABLE prefs; --");
    // Reading a key as the wrong kind behaves like a missing key: the caller's default comes back
    // and nothing is converted.
    EXPECT_EQ(Settings::GetString("Music", "other kind"), "other kind");
    EXPECT_EQ(Settings::GetInt("UserData", -5), -5);

    Settings::SetInt("Music", 2147483647);
    EXPECT_EQ(Settings::GetInt("Music"), 2147483647);
    Settings::SetString("Music", "now a text");
    EXPECT_EQ(Settings::GetString("Music"), "now a text");
    EXPECT_TRUE(Settings::HasKey("Music"));
    Settings::DeleteKey("Music");
    EXPECT_FALSE(Settings::HasKey("Music"));
    Settings::SetString("empty", "");
    EXPECT_TRUE(Settings::HasKey("empty"));
    EXPECT_EQ(Settings::GetString("empty", "default"), "");
}

TEST_F(SettingsTest, ValuesSurviveReopening) {
    Settings::SetInt("NewGuid_1", 1);
    Settings::Close();
    Settings::Open(dir_ / "settings.db");
    EXPECT_EQ(Settings::GetInt("NewGuid_1"), 1);
}

TEST_F(SettingsTest, EveryAcknowledgedWriteSurvivesAKilledWriter) {
    // The child must not inherit an open store through fork, so it is closed here and each process
    // opens its own.
    Settings::Close();
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(acks[0]);
        Settings::Open(dir_ / "settings.db");
        for (int i = 0;; ++i) {
            Settings::SetInt("n" + std::to_string(i), i);
            Settings::SetString("s" + std::to_string(i), std::string(200 + i % 50, 'x'));
            // The number goes out only after both writes have returned, so a number the parent
            // reads vouches for both keys. _exit skips the test framework's cleanup in the child,
            // and code 3 shows up below as a normal exit.
            if (::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(3);
        }
    }
    ::close(acks[1]);
    // With the parent's write end closed, the pipe reports its end once the child is dead;
    // otherwise the last read loop would block forever. That loop collects acknowledgements sent
    // between the 150th and the kill.
    int acked = -1, value = 0;
    while (acked < 150 && ::read(acks[0], &value, sizeof value) == sizeof value) acked = value;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(acks[0], &value, sizeof value) == sizeof value) acked = value;
    ::close(acks[0]);
    // True only if a signal ended the child, so a child that gave up through _exit(3) fails here.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(acked, 150);

    Settings::Open(dir_ / "settings.db");
    // The last acknowledged index is included: acked = 150 means 151 pairs. Pairs after it may or
    // may not be there, so nothing is asked of them.
    for (int i = 0; i <= acked; ++i) {
        ASSERT_EQ(Settings::GetInt("n" + std::to_string(i), -1), i) << "acknowledged write " << i << " lost";
        ASSERT_EQ(Settings::GetString("s" + std::to_string(i)).size(), static_cast<std::size_t>(200 + i % 50));
    }
}

TEST(PathsTest, AtomicWriteReplacesTheWholeFile) {
    char pattern[] = "/tmp/popgrove-paths-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    engine::Paths::SetDataDir(dir / "data");
    EXPECT_TRUE(std::filesystem::is_directory(engine::Paths::PersistentDataPath()));
    const auto file = engine::Paths::PersistentDataPath() / "lv_local_1_20.json";
    ASSERT_TRUE(engine::Paths::WriteFileAtomic(file, "first"));
    ASSERT_TRUE(engine::Paths::WriteFileAtomic(file, "second"));
    // "second" has 6 bytes and "first" has 5, so the size tells which content is in place.
    EXPECT_EQ(std::filesystem::file_size(file), 6u);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    EXPECT_TRUE(engine::Paths::WriteFileAtomic(dir / "new-folder" / "x", "y")) << "missing folders are created";
    // The parent of this path is a regular file, so no folder can be made there and the write has
    // to report failure.
    EXPECT_FALSE(engine::Paths::WriteFileAtomic(file / "under-a-file", "y"));
    EXPECT_EQ(std::filesystem::file_size(file), 6u) << "a failed write leaves the old content";
    std::filesystem::remove_all(dir);
}

TEST(SettingsRecovery, ADamagedStoreIsKeptAsideAndAFreshOneStarts) {
    struct Case {
        const char* name;
        std::string content;
    };
    // A file that is no database at all, and a database header over garbage pages.
    std::string header = "SQLite format 3";
    // Added separately because building the string from a literal stops at the first zero byte.
    // The next piece passes its length of 8 for the same reason. In total 16 + 8 + 12264 = 12288
    // bytes, three times 4096.
    header.push_back('\0');
    header += std::string("\x10\x00\x01\x01\x00\x40\x20\x20", 8) + std::string(4096 * 3 - 24, '\x7f');
    const Case cases[] = {{"not a database", std::string(5000, 'x')}, {"damaged pages", header}};
    for (const auto& c : cases) {
        char pattern[] = "/tmp/popgrove-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        const std::filesystem::path dir = pattern;
        {
            // The inner block closes the stream, so the whole content is in the file before Open
            // reads it.
            std::ofstream out(dir / "settings.db", std::ios::binary);
            out << c.content;
        }
        ASSERT_NO_THROW(Settings::Open(dir / "settings.db")) << c.name;
        Settings::SetInt("Music", 1);
        EXPECT_EQ(Settings::GetInt("Music"), 1) << c.name;
        Settings::Close();
        std::vector<std::filesystem::path> aside;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().starts_with("settings.db.damaged-")) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u) << c.name;
        std::ifstream in(aside[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content) << "the damaged file is kept as it was";
        Settings::Open(dir / "settings.db");
        EXPECT_EQ(Settings::GetInt("Music"), 1) << "the fresh store is a real one";
        Settings::Close();
        std::filesystem::remove_all(dir);
    }
}

TEST(SettingsRecovery, AnUnreachableStoreIsNotMistakenForDamage) {
    // Nothing exists here to set aside, so Open has to throw instead of starting a fresh store as
    // it does for a damaged one.
    EXPECT_THROW(Settings::Open("/nonexistent-folder/settings.db"), std::runtime_error);
}
