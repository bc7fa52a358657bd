// Layout files: the node tree with its widgets, fields bound by views, and errors that name the
// layout and the field or node instead of half-built screens.
#include "engine/ui/UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The binding target for the layouts below. The strings in BindFields are matched against the
// "field" entries of the nodes, not against their names. Bind fills one pointer, either with a
// component of the member's type or with the node itself for a GameObject, while BindList collects
// every node that shares the field name.
struct PanelView : Component, Bindable {
    Text* tx_title = nullptr;
    Button* btn_ok = nullptr;
    GameObject* holder = nullptr;
    std::vector<Image*> stars;
    void BindFields(FieldBinder& b) override {
        b.Bind("tx_title", tx_title);
        b.Bind("btn_ok", btn_ok);
        b.Bind("holder", holder);
        b.BindList("star", stars);
    }
};

// One panel that exercises the features together: nested and stretched rects, two nodes sharing
// the field "star", one of them inactive, and an input field that refers to its child nodes by
// name. The test below derives its sizes and press points from the numbers here, so changing a
// rect means recalculating them.
const char* kPanel = R"({"root": {
  "name": "Panel", "rect": {"stretch": true},
  "components": [{"type": "Image", "color": "#00000080"}],
  "children": [
    {"name": "holder", "field": "holder", "rect": {"size": [600, 400], "pos": [0, 100]},
     "children": [
       {"name": "title", "field": "tx_title", "rect": {"stretch": true, "offsetMin": [10, 10], "offsetMax": [-10, -10]},
        "components": [{"type": "Text", "text": "标题", "fontSize": 48, "alignment": "UpperCenter"}]},
       {"name": "ok", "field": "btn_ok", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pos": [0, 60], "size": [200, 80]},
        "components": [{"type": "Image", "imageType": "Sliced"}, {"type": "Button"}]}
     ]},
    {"name": "s1", "field": "star", "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5}]},
    {"name": "s2", "field": "star", "active": false, "components": [{"type": "Image"}]},
    {"name": "name", "rect": {"size": [400, 80]},
     "components": [{"type": "Image"}, {"type": "InputField", "textComponent": "Text", "placeholder": "Hint", "characterLimit": 8}],
     "children": [{"name": "Text", "components": [{"type": "Text"}]}, {"name": "Hint", "components": [{"type": "Text", "text": "…"}]}]}
  ]}})";

} // namespace

class Layouts_ : public UiTest {
protected:
    // Builds the JSON under a new canvas, adds the view to the root and binds its fields. Null
    // means failure, with the reason in error, which comes from Build if there is no tree and from
    // BindFields otherwise. An empty string from BindFields means success.
    template <class T>
    T* BuildWith(const char* json, std::string& error) {
        GameObject* canvas = MakeCanvas();
        GameObject* root = Layouts::Build(Json::parse(json), "TestPanel", canvas, error);
        if (!root) return nullptr;
        UiSystem::Refresh(root);
        T* view = root->AddComponent<T>();
        error = Layouts::BindFields(*view, *root);
        return error.empty() ? view : nullptr;
    }
};

TEST_F(Layouts_, BuildsWidgetsAndBindsFields) {
    std::string error;
    auto* view = BuildWith<PanelView>(kPanel, error);
    ASSERT_TRUE(view) << error;
    EXPECT_EQ(view->tx_title->text, "标题");
    EXPECT_EQ(view->tx_title->alignment, TextAnchor::UpperCenter);
    // The holder is 600 wide and the stretched title is inset by 10 on each side: 600 - 20 = 580.
    EXPECT_FLOAT_EQ(view->tx_title->rectTransform()->rect().width, 580);
    // The inactive star is bound as well, in the order of the nodes.
    ASSERT_EQ(view->stars.size(), 2u);
    EXPECT_EQ(view->stars[0]->type, ImageType::Filled);
    EXPECT_FLOAT_EQ(view->stars[0]->fillAmount, 0.5f);
    EXPECT_FALSE(view->stars[1]->gameObject()->activeSelf());
    EXPECT_NEAR(view->holder->localPosition.y, 100, 1e-4);
    auto* field = view->gameObject()->FindChild("name")->GetComponent<InputField>();
    ASSERT_TRUE(field && field->textComponent.get());
    EXPECT_EQ(field->characterLimit, 8);
    // The layout doesn't set this; the input field has to switch it off so that typed tags stay
    // plain characters.
    EXPECT_FALSE(field->textComponent->richText);

    // The bound button is the one a press at its place clicks: holder centre (0, 100), button 60
    // above the holder's bottom (-200): canvas y = -40 → screen y = 480 + 20 = 500. (The star s1
    // lies over the button's middle, 245..295.)
    int clicks = 0;
    // The canvas is drawn at half size, so the button of 200 by 80 units covers x 220 to 320 and y
    // 480 to 520. The first press hits the star on top and must not reach the button. The second,
    // at x 310, is to the right of the star and still inside the button.
    view->btn_ok->onClick.AddListener([&] { ++clicks; });
    Press({270, 500});
    EXPECT_EQ(clicks, 0);
    Press({310, 512});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Layouts_, ErrorsNameTheLayoutAndTheField) {
    struct Case {
        std::string json;
        std::string expected;
    };
    // 19 is the length of the searched text with its quotes. The search must match the spelling in
    // kPanel exactly: if nothing is found, replace throws.
    const std::string missingTitle = std::string(kPanel).replace(std::string(kPanel).find("\"field\": \"tx_title\""), 19, "\"field\": \"tx_other\"");
    // The first two cases build a complete tree and fail while binding; the others are refused by
    // Build. In the second case the other fields are all present, so the wrong component on
    // tx_title is the only fault.
    const Case cases[] = {
        {missingTitle, "layout 'TestPanel': field 'tx_title' is missing"},
        {R"({"root": {"name": "P", "children": [{"name": "a", "field": "tx_title", "components": [{"type": "Image"}]},
            {"name": "b", "field": "btn_ok", "components": [{"type": "Button"}]}, {"name": "c", "field": "holder"},
            {"name": "d", "field": "star", "components": [{"type": "Image"}]}]}})",
         "layout 'TestPanel': field 'tx_title' has no Text"},
        {R"({"root": {"name": "P", "children": [{"name": "x", "components": [{"type": "Sparkle"}]}]}})",
         "layout 'TestPanel': node 'P/x': unknown component type 'Sparkle'"},
        {R"({"root": {"name": "P", "components": [{"type": "Image", "color": "pink-ish"}]}})",
         "layout 'TestPanel': node 'P': 'color' must be a colour"},
        {R"({"root": {"name": "P", "rect": {"size": [1]}}})", "layout 'TestPanel': node 'P': 'size' must be [x, y]"},
        {R"({"nodes": []})", "layout 'TestPanel': no \"root\" node"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(BuildWith<PanelView>(c.json.c_str(), error), nullptr) << c.json;
        // Only a part of the message has to match, so text around it may change while the layout,
        // node and field names stay.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nwanted: " << c.expected;
    }
}

TEST_F(Layouts_, MissingLayoutFileIsNull) {
    EXPECT_EQ(Layouts::InstantiateWith<PanelView>("NoSuchPanel", nullptr), nullptr);
    // A failed load must leave no object behind in the world.
    EXPECT_EQ(World::Get().objectCount(), 0u);
}
