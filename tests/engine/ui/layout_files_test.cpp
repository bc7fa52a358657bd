// Layout files read through Layouts::Instantiate: parsed once and reused while the file is
// unchanged, re-read when it changes, and a damaged file (nesting past the reader's limit) is an
// error line rather than a crash of the first scene.
#include "engine/ui/UiFixture.h"

#include "engine/assets/Resources.h"
#include "engine/ui/Layout.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

class LayoutFiles : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("popgrove-layout-files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Prefab/ui");
        previous_ = Resources::Roots();
        Resources::SetRoots({dir_});
    }
    void TearDown() override {
        Resources::SetRoots(previous_);
        std::filesystem::remove_all(dir_);
        UiTest::TearDown();
    }
    std::filesystem::path Write(const std::string& name, const std::string& json) {
        const auto file = dir_ / "Prefab/ui" / (name + ".json");
        std::ofstream(file, std::ios::trunc) << json;
        return file;
    }
    std::filesystem::path dir_;
    std::vector<std::filesystem::path> previous_;
};

} // namespace

TEST_F(LayoutFiles, AnUnchangedFileIsParsedOnceAndAChangedOneAgain) {
    const auto file = Write("Toast", R"({"root":{"name":"AAAA"}})");
    GameObject* first = Layouts::Instantiate("Toast", nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "AAAA");
    // Same size and time, other content: the cached tree is used.
    const auto written = std::filesystem::last_write_time(file);
    Write("Toast", R"({"root":{"name":"BBBB"}})");
    std::filesystem::last_write_time(file, written);
    GameObject* second = Layouts::Instantiate("Toast", nullptr);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name(), "AAAA") << "the file was read again";
    // A changed file is read again.
    Write("Toast", R"({"root":{"name":"CCCCC"}})");
    GameObject* third = Layouts::Instantiate("Toast", nullptr);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->name(), "CCCCC");
}

TEST_F(LayoutFiles, DeepNestingIsRefusedWithALogLine) {
    auto nested = [](int levels) {
        std::string open, close;
        for (int i = 0; i < levels; ++i) open += R"({"name":"n","children":[)", close += "]}";
        return open + R"({"name":"leaf"})" + close;
    };
    Write("Deep", R"({"root":)" + nested(20000) + "}");
    EXPECT_EQ(Layouts::Instantiate("Deep", nullptr), nullptr);
    EXPECT_EQ(World::Get().objectCount(), 0u) << "nothing half built";
    Write("Fine", R"({"root":)" + nested(60) + "}");
    EXPECT_NE(Layouts::Instantiate("Fine", nullptr), nullptr) << "real layouts nest far less than the limit";
}
