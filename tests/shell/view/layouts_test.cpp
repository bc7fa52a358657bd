// Every shipped layout builds, and every layout whose class is known binds that class's fields.
// Screens add their view class to the table as their layouts land.
#include "shell/view/ViewFixture.h"

#include "engine/ui/Graphic.h"
#include "shell/level/CanntPlayView.h"
#include "shell/level/GameEndView.h"
#include "shell/level/LevelView.h"
#include "shell/overlay/EffectMoney.h"
#include "shell/overlay/FruitTipsView.h"
#include "shell/overlay/LampItem2.h"
#include "shell/overlay/LoadingView.h"
#include "shell/overlay/TipsView.h"
#include "shell/overlay/WWWLoadingView.h"

#include <functional>
#include <map>

using namespace engine;

namespace {

// Walks the folder of shipped layouts, builds each one under the UI root and binds those listed in
// a table. binder<T> wraps a view class in a function that adds it to a built root and returns the
// binding problems as text, empty when there are none, so that different classes fit in one map.
// The table is then read the other way round, to check that each layout it names has a file.
template <class T>
std::function<std::string(GameObject&)> binder() {
    return [](GameObject& root) {
        T* c = root.AddComponent<T>();
        return Layouts::BindFields(*c, root);
    };
}

} // namespace

class ShippedLayouts : public ViewTest {};

TEST_F(ShippedLayouts, EveryLayoutBuildsAndBinds) {
    const std::map<std::string, std::function<std::string(GameObject&)>> classes = {
        {"TipsPanel", binder<shell::TipsView>()},
        {"FruitTipsPanel", binder<shell::FruitTipsView>()},
        {"Eff_MoneyGold", binder<shell::EffectMoney>()},
        {"Eff_MoneyRedpack", binder<shell::EffectMoney>()},
        {"Lamp", binder<shell::LampItem2>()},
        {"Canvas_Loading", binder<shell::LoadingView>()},
        {"WWWLoadingPanel", binder<shell::WWWLoadingView>()},
        {"LevelPanel", binder<shell::LevelView>()},
        {"GameEndPanel", binder<shell::GameEndView>()},
        {"CanntPlayPanel", binder<shell::CanntPlayView>()},
    };
    // Without the environment variable the path is relative to the current directory, so the test
    // then has to run from the source root.
    const auto folder = std::filesystem::path(std::getenv("POPGROVE_SOURCE_DIR") ? std::getenv("POPGROVE_SOURCE_DIR") : ".") /
                        "assets/Prefab/ui";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::size_t checked = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".json") continue;
        const std::string name = file.path().stem().string();
        GameObject* root = Layouts::Instantiate(name, ui->root.get());
        // A layout that does not build ends the whole test here, since the checks below use root;
        // the later ones only record a failure and go on to the next file.
        ASSERT_TRUE(root) << name << " does not build (see the log)";
        EXPECT_EQ(root->name(), name) << "a layout's root node is named after it";
        // A layout missing from the table is still built and has its root name checked, but its
        // fields are not bound.
        if (auto it = classes.find(name); it != classes.end()) {
            EXPECT_EQ(it->second(*root), "") << name;
        }
        // Every sprite the overlays name is in the catalogue (screens may wait for their art).
        std::vector<Image*> images;
        // For other layouts images stays empty, so the loop below does nothing.
        if (classes.count(name) || name.starts_with("Canvas_Low_")) root->GetComponentsInChildren(images, true);
        for (auto* img : images) {
            // An image may have no sprite at all; what fails is a sprite that is only a
            // placeholder.
            if (img->sprite) {
                EXPECT_FALSE(img->sprite->placeholder) << name << ": " << img->sprite->key;
            }
        }
        ++checked;
    }
    for (const auto& [layout, bind] : classes)
        EXPECT_TRUE(std::filesystem::exists(folder / (layout + ".json"))) << layout << " is not shipped";
    EXPECT_TRUE(std::filesystem::exists(folder / "Canvas_Low_0.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Canvas_Low_1.json"));
    // A lower bound, so that adding layouts does not break the test.
    EXPECT_GE(checked, 9u);
    // The registry names a layout for every view class.
    EXPECT_EQ(ui->preDic.size(), 26u);
}
