// The pointer through the UI and into the world: buttons click on press-and-release inside, the UI
// hides its presses from the world, text fields take typed and pasted text, ray casts find the
// topmost collider.
#include "engine/ui/UiFixture.h"

#include "engine/input/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

class Pointer : public UiTest {
protected:
    // A 200×100 button at the canvas centre; canvas units are half a screen pixel here, so it spans
    // 220..320 × 455..505 on the 540×960 screen.
    Button* MakeButton(GameObject* canvas, int* clicks) {
        GameObject* o = MakeRect(canvas, "btn", {0, 0}, {200, 100});
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(Pointer, ButtonClicksOnlyWhenReleasedInside) {
    GameObject* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton(canvas, &clicks);
    Press({270, 480});
    EXPECT_EQ(clicks, 1);
    Press({270, 480}, {100, 100});  // dragged off before release
    EXPECT_EQ(clicks, 1);
    Press({100, 100}, {270, 480});  // began elsewhere
    EXPECT_EQ(clicks, 1);
    b->interactable = false;
    Press({270, 480});
    EXPECT_EQ(clicks, 1);
    b->interactable = true;
    b->onClick.RemoveAllListeners();
    Press({270, 480});
    EXPECT_EQ(clicks, 1);

    // A press and release queued in one go still make a click over two frames.
    b->onClick.AddListener([&] { ++clicks; });
    Input::QueuePointer({Input::PointerEvent::Down, {270, 480}});
    Input::QueuePointer({Input::PointerEvent::Up, {270, 480}});
    Frames(2);
    EXPECT_EQ(clicks, 2);
}

// With an alpha threshold a button takes presses only where its picture is drawn; a picture whose
// pixels cannot be read keeps the whole rectangle.
TEST_F(Pointer, AnAlphaThresholdIgnoresPressesOnTransparentPixels) {
    GameObject* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton(canvas, &clicks);
    auto picture = std::make_shared<Texture2D>(20, 10, Color32{255, 255, 255, 255});
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) picture->SetPixel32(x, y, {0, 0, 0, 0}); // the left half clear
    picture->Apply();
    auto* image = b->gameObject()->GetComponent<Image>();
    image->sprite = Sprite::Create(picture);
    Press({240, 480});
    EXPECT_EQ(clicks, 1) << "no threshold: the whole rectangle";
    image->alphaHitTestMinimumThreshold = 0.5f;
    Press({240, 480});
    EXPECT_EQ(clicks, 1) << "on the clear half";
    Press({300, 480});
    EXPECT_EQ(clicks, 2) << "on the drawn half";

    auto file = std::make_shared<Sprite>();
    file->file = "/nonexistent/plot.png";
    file->width = 20;
    file->height = 10;
    image->sprite = file;
    Press({240, 480});
    EXPECT_EQ(clicks, 3) << "unreadable pixels: the whole rectangle";
}

TEST_F(Pointer, UiTakesPressesBeforeTheWorld) {
    GameObject* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas, &clicks);
    // A world collider under the button and one elsewhere.
    auto* cell = GameObject::Create("cell");
    cell->AddComponent<BoxCollider2D>()->size = {20, 20};
    int worldDowns = 0;
    struct Watcher : Component {
        int* downs;
        explicit Watcher(int* d) : downs(d) {}
        void Update() override {
            if (Input::GetMouseButtonDown(0)) ++*downs;
        }
    };
    cell->AddComponent<Watcher>(&worldDowns);
    Press({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldDowns, 0);
    Press({100, 100});
    EXPECT_EQ(worldDowns, 1);
    // Images that do not catch presses let them through.
    canvas->FindChild("btn")->GetComponent<Image>()->raycastTarget = false;
    Press({270, 480});
    EXPECT_EQ(worldDowns, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, RaycastFindsTopmostEnabledCollider) {
    auto make = [](const char* name, Vector3 pos, int order) {
        auto* o = GameObject::Create(name);
        o->localPosition = pos;
        o->AddComponent<BoxCollider2D>();
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sortingOrder = order;
        return o;
    };
    GameObject* under = make("under", {0, 0, 0}, 1);
    GameObject* over = make("over", {0.3f, 0, 0}, 2);
    make("far", {5, 5, 0}, 9);
    EXPECT_EQ(Physics2D::Raycast({0.2f, 0, 0})->gameObject(), over);
    EXPECT_EQ(Physics2D::Raycast({-0.4f, 0, 0})->gameObject(), under);
    EXPECT_EQ(Physics2D::Raycast({2, 2, 0}), nullptr);
    over->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::Raycast({0.2f, 0, 0})->gameObject(), under);
    // Scaled and rotated boxes.
    under->localScale = {2, 2, 1};
    under->localRotation = 45;
    EXPECT_EQ(Physics2D::Raycast({0, 1.3f, 0})->gameObject(), under);  // inside the diamond's tip
    EXPECT_EQ(Physics2D::Raycast({0.9f, 0.9f, 0}), nullptr);            // outside its edge
    // Through the screen: the default view is 50 px per unit on a 540×960 screen.
    EXPECT_EQ(Physics2D::RaycastScreen({270, 480})->gameObject(), under);
}

TEST_F(Pointer, InputFieldTakesTextWithinItsRules) {
    GameObject* canvas = MakeCanvas();
    GameObject* o = MakeRect(canvas, "field", {0, 0}, {400, 80});
    o->AddComponent<Image>();
    auto* field = o->AddComponent<InputField>();
    GameObject* label = MakeRect(o, "Text", {0, 0}, {400, 80});
    auto* text = label->AddComponent<Text>();
    field->textComponent = text;
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.push_back([&](const std::string& s) { ended.push_back(s); });

    Input::QueueText("ignored: not focused");
    Frames(1);
    EXPECT_EQ(field->text(), "");
    Press({270, 480});
    EXPECT_TRUE(field->isFocused());
    Input::QueueText("张三ab");  // pasted or typed: limited by characters, not bytes
    Input::QueueText("cd");
    Frames(2);
    EXPECT_EQ(field->text(), "张三ab");
    EXPECT_EQ(text->text, "张三ab");
    Input::QueueKey(Key::Backspace);
    Input::QueueKey(Key::Backspace);
    Input::QueueKey(Key::Backspace);
    Frames(1);
    EXPECT_EQ(field->text(), "张");
    Press({100, 100});  // a press elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "张");

    field->contentType = ContentType::IntegerNumber;
    field->SetText("");
    field->Append("12a3-4");
    EXPECT_EQ(field->text(), "1234");  // a minus sign only leads
    field->SetText("");
    field->Append("-5");
    EXPECT_EQ(field->text(), "-5");
}

TEST_F(Pointer, InputFieldTakesBadBytesAsOneReplacementEach) {
    GameObject* canvas = MakeCanvas();
    auto* field = MakeRect(canvas, "field", {0, 0}, {400, 80})->AddComponent<InputField>();
    field->characterLimit = 4;
    // A stray continuation, a cut-short sequence, an overlong slash: each is one character, kept
    // as U+FFFD, so the text stays UTF-8 and the limit counts what the player sees.
    field->Append("\x80" "a\xE5\xBC" "b\xC0\xAF");
    EXPECT_EQ(field->text(), "\xEF\xBF\xBD" "a\xEF\xBF\xBD" "b");
    field->Backspace();
    field->Backspace();
    EXPECT_EQ(field->text(), "\xEF\xBF\xBD" "a");
    // Text set from outside with a cut-short tail loses the whole tail to one Backspace.
    field->SetText("\xE5\xBC\xA0\xE4\xB8");
    field->Backspace();
    EXPECT_EQ(field->text(), "\xE5\xBC\xA0");
}
