// The view automation commands against a live view: views front first, click by field, text with
// rich-text tags removed, and clear errors that change nothing.
#include "shell/view/ViewFixture.h"

#include "engine/automation/Automation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/automation/ShellCommands.h"
#include "shell/view/ViewCommands.h"

using namespace engine;

namespace {

struct LevelView : shell::VIewBase {
    Button* btn_Skip = nullptr;
    Text* tx_limitNum = nullptr;
    int skips = 0;
    void BindFields(FieldBinder& b) override {
        b.Bind("btn_Skip", btn_Skip);
        b.Bind("tx_limitNum", tx_limitNum);
    }
    void OnOpen() override {
        SetBtnFunc(btn_Skip);
        btn_Skip->onClick.AddListener([this] { ++skips; });
    }
};
struct MainView : shell::VIewBase {};

} // namespace

class ViewCommands : public ViewTest {};

TEST_F(ViewCommands, ViewsClickAndText) {
    WriteLayout("LevelPanel", R"({"root": {"name": "LevelPanel", "children": [
      {"name": "skip", "field": "btn_Skip", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "limit", "field": "tx_limitNum", "components": [{"type": "Text", "text": "<color=#FEF27B>24</color>"}]}]}})");
    WriteLayout("MainPanel", R"({"root": {"name": "MainPanel"}})");
    shell::RegisterShellCommands();
    shell::RegisterViewCommands();
    auto run = [](const std::string& line) { return Automation::Execute(line); };

    EXPECT_EQ(run(R"({"cmd":"views"})")["views"], Json::array());
    ui->Open<MainView>();
    auto* level = ui->Open<LevelView>();
    EXPECT_EQ(run(R"({"cmd":"views"})").dump(), R"({"ok":true,"views":["LevelView","MainView"]})");
    EXPECT_EQ(run(R"({"cmd":"click","view":"LevelView","field":"btn_Skip"})").dump(), R"({"ok":true})");
    EXPECT_EQ(level->skips, 1);
    EXPECT_EQ(run(R"({"cmd":"text","view":"LevelView","field":"tx_limitNum"})").dump(), R"({"ok":true,"text":"24"})");

    const char* bad[] = {
        R"({"cmd":"click","view":"GardenView","field":"btn_Skip"})",   // not open
        R"({"cmd":"click","view":"LevelView","field":"btn_None"})",    // no such field
        R"({"cmd":"click","view":"LevelView","field":"tx_limitNum"})", // not a button
        R"({"cmd":"text","view":"LevelView","field":"btn_Skip"})",     // shows no text
        R"({"cmd":"click","view":"LevelView"})",                       // missing argument
    };
    for (const char* line : bad) {
        const auto answer = run(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
    }
    level->btn_Skip->interactable = false;
    EXPECT_EQ(run(R"({"cmd":"click","view":"LevelView","field":"btn_Skip"})")["ok"], false);
    EXPECT_EQ(level->skips, 1);
}
