// The view automation commands against a live view: views front first, click by field, text with
// rich-text tags removed, and clear errors that change nothing.
#include "shell/view/ViewFixture.h"

#include "engine/automation/Automation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/automation/ShellCommands.h"
#include "shell/view/ViewCommands.h"

using namespace engine;

namespace commands_test {

namespace {

// Drives views by passing JSON command lines to Automation::Execute and comparing the JSON
// answers, with small view structs that bind the fields the commands name. Each test writes its
// layouts and registers the commands before running a line; the second also registers its view
// class, so that a name alone can open it. The open views are the state the commands share, so the
// order of steps matters. Clicks are checked twice, in the answer and in a counter raised by a
// button listener.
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

    // With nothing open the answer still carries a views key, holding an empty array.
    EXPECT_EQ(run(R"({"cmd":"views"})")["views"], Json::array());
    ui->Open<MainView>();
    auto* level = ui->Open<LevelView>();
    // LevelView was opened last and is listed first. Comparing the dumped text also catches extra
    // keys in the answer.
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
    // Every line must be refused with a text error; streaming the line into the message shows
    // which command failed.
    for (const char* line : bad) {
        const auto answer = run(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
    }
    // The same click succeeded above, so the flag is the one thing that changed. The count still
    // being 1 afterwards also shows that none of the refused lines pressed the button.
    level->btn_Skip->interactable = false;
    EXPECT_EQ(run(R"({"cmd":"click","view":"LevelView","field":"btn_Skip"})")["ok"], false);
    EXPECT_EQ(level->skips, 1);
}

namespace {

struct GameEndView : shell::VIewBase {
    Text* tx_title = nullptr;
    Button* btn_next = nullptr;
    std::vector<Button*> items;
    void BindFields(FieldBinder& b) override {
        b.Bind("tx_title", tx_title);
        b.Bind("btn_next", btn_next);
        // Two layout nodes share the field name "item", so they are gathered into a vector: node a
        // becomes index 0 and node b index 1, although b is inactive.
        b.BindList("item", items);
    }
};

} // namespace

TEST_F(ViewCommands, OpenByNameFieldsAndListIndex) {
    WriteLayout("GameEndPanel", R"({"root": {"name": "GameEndPanel", "children": [
      {"name": "title", "field": "tx_title", "components": [{"type": "Text", "text": "闯关成功"}]},
      {"name": "next", "field": "btn_next", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "slots", "children": [
        {"name": "a", "field": "item", "components": [{"type": "Button"}]},
        {"name": "b", "field": "item", "active": false, "components": [{"type": "Button"}]}]}]}})");
    shell::RegisterShellCommands();
    shell::RegisterViewCommands();
    shell::UIMgr::RegisterView<GameEndView>();
    auto run = [](const std::string& line) { return Automation::Execute(line); };
    // Reading the events also takes them out, so this call discards whatever came before and the
    // next read starts from a known point.
    run(R"({"cmd":"events"})");

    // A class nobody registered: the request is visible, nothing opens.
    EXPECT_EQ(ui->OpenByName("SpinView"), nullptr);
    EXPECT_EQ(run(R"({"cmd":"open","view":"SpinView"})")["ok"], false);
    EXPECT_EQ(run(R"({"cmd":"events"})")["events"].dump(),
              R"([{"name":"ViewRequested","data":{"view":"SpinView","opened":false}}])");

    EXPECT_EQ(run(R"({"cmd":"open","view":"GameEndView"})").dump(), R"({"ok":true})");
    EXPECT_EQ(run(R"({"cmd":"views"})")["views"].dump(), R"(["GameEndView"])");
    // The SpinView event went with the previous read, so index 0 is the request for GameEndView.
    EXPECT_EQ(run(R"({"cmd":"events"})")["events"][0]["data"]["opened"], true);

    // The cast is unchecked; it holds because GameEndView is the class registered and opened under
    // this name.
    auto* view = static_cast<GameEndView*>(ui->FindView("GameEndView"));
    view->btn_next->interactable = false;
    // Fields come sorted by name, not in binding order: tx_title is bound first and listed last.
    // List entries carry an index. The two false interactable values have different causes:
    // btn_next was switched off just above, while item 1 sits on an inactive node.
    EXPECT_EQ(run(R"({"cmd":"fields","view":"GameEndView"})")["fields"].dump(),
              R"([{"name":"btn_next","shown":true,"kind":"button","interactable":false},)"
              R"({"name":"item","index":0,"shown":true,"kind":"button","interactable":true},)"
              R"({"name":"item","index":1,"shown":false,"kind":"button","interactable":false},)"
              R"({"name":"tx_title","shown":true,"kind":"text","text":"闯关成功"}])");

    int clicked = 0;
    view->items[0]->onClick.AddListener([&] { ++clicked; });
    EXPECT_EQ(run(R"({"cmd":"click","view":"GameEndView","field":"item"})")["ok"], false) << "a list needs an index";
    // The list has two entries, 0 and 1, so index 2 is the first one past the end.
    EXPECT_EQ(run(R"({"cmd":"click","view":"GameEndView","field":"item","index":2})")["ok"], false);
    EXPECT_EQ(run(R"({"cmd":"click","view":"GameEndView","field":"item","index":0})")["ok"], true);
    // One click from three commands: the two refused ones did not fall back to the first entry.
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(run(R"({"cmd":"fields","view":"LevelView"})")["ok"], false) << "not open";
}

} // namespace commands_test
