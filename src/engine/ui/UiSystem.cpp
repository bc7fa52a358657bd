/*
 * Places root canvases in front of their camera view and lays out the objects below them, finds
 * the graphic under a screen point, and routes presses, releases and typing to buttons and fields.
 * Layout goes from parent to child, because a child's rect is computed from its parent's.
 * ProcessInput refreshes the layout before it casts, then walks up from the hit graphic to a
 * handler. The pressed button and the focused field persist between frames in two weak handles,
 * read anew through get() where they are needed.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/SpriteAlpha.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

Weak<Button> pressedButton;
Weak<InputField> focused;

void cancelCanvasScale(GameObject& layer) {
    const Vector3 parentScale = layer.parent() ? layer.parent()->lossyScale() : Vector3::one();
    layer.localPosition = {};
    layer.localRotation = 0;
    // The inverse of the parent's scale makes the product 1 on each axis: a parent at 0.01 gives
    // 100 here. A zero parent scale yields 0 instead of a division by zero.
    layer.localScale = {parentScale.x != 0 ? 1 / parentScale.x : 0, parentScale.y != 0 ? 1 / parentScale.y : 0, 1};
}

void layoutChildren(GameObject& o, const Rect& rect) {
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        GameObject& child = *o.GetChild(i);
        // Tested before RectTransform, so a layer carrying both is not placed by ApplyLayout. Its
        // children start from a default Rect, as do those of an object without a RectTransform.
        if (child.GetComponent<WorldUnitsLayer>()) {
            cancelCanvasScale(child);
            layoutChildren(child, Rect{});
            continue;
        }
        if (auto* rt = child.GetComponent<RectTransform>()) {
            rt->ApplyLayout(rect);
            layoutChildren(child, rt->rect());
        } else {
            layoutChildren(child, Rect{});
        }
    }
}

void placeRootCanvas(Canvas& canvas) {
    GameObject* o = canvas.gameObject();
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) rt = o->AddComponent<RectTransform>();
    const CameraView view = canvas.view();
    const float k = Screen::canvasScale();
    // k is screen pixels per canvas pixel, so k = 2 at 100 pixels per unit makes a canvas pixel
    // 0.02 world units. Dividing by the parent's scale below keeps that size under a scaled
    // parent.
    const float unitsPerCanvasPixel = k / view.pixelsPerUnit();
    const Vector3 parentScale = o->parent() ? o->parent()->lossyScale() : Vector3::one();
    o->SetPosition({view.center.x, view.center.y, o->position().z});
    o->SetRotation(0);
    o->localScale = {parentScale.x != 0 ? unitsPerCanvasPixel / parentScale.x : 0,
                     parentScale.y != 0 ? unitsPerCanvasPixel / parentScale.y : 0, 1};
    Vector2 size{static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k};
    // Caps the width only: 2000 by 1000 with maxAspect 1.5 becomes 1500 by 1000. Zero or less
    // means no cap.
    if (canvas.maxAspect > 0) size.x = std::min(size.x, size.y * canvas.maxAspect);
    // Has to run before the children are laid out, since they read the rect it sets.
    rt->ApplyRootSize(size);
    layoutChildren(*o, rt->rect());
}

bool hits(const Graphic& g, Vector2 screen) {
    if (!g.raycastTarget || !g.isActiveAndEnabled()) return false;
    const auto* rt = g.rectTransform();
    if (!rt) return false;
    const GameObject* o = g.gameObject();
    const Canvas* root = nullptr;
    // The walk does not stop at the first match, so the outermost root canvas supplies the view;
    // without one, the current camera does.
    for (const GameObject* p = o; p; p = p->parent())
        if (const auto* c = p->GetComponent<Canvas>(); c && c->isRootCanvas()) root = c;
    const CameraView view = root ? root->view() : CameraView::Current();
    const Vector3 local = o->InverseTransformPoint(view.ScreenToWorld(screen));
    const Rect r = rt->rect();
    if (!r.Contains({local.x, local.y})) return false;
    const auto* image = dynamic_cast<const Image*>(&g);
    if (!image || image->alphaHitTestMinimumThreshold <= 0 || !image->sprite || r.width <= 0 || r.height <= 0) return true;
    // The point is passed as a fraction of the rect: local x 25 in a rect from -50 with width 100
    // gives 0.75. When no alpha is available, the rect test alone decides and the point counts as
    // a hit.
    const auto alpha = SpriteAlphaAt(*image->sprite, {(local.x - r.x) / r.width, (local.y - r.y) / r.height});
    return !alpha || *alpha >= image->alphaHitTestMinimumThreshold;
}

// The nearest Button or InputField on the graphic's object or above it.
Component* handlerOf(const Graphic* g) {
    // An inactive or disabled handler is passed over and the search goes on to the parents. A null
    // graphic gives null.
    for (GameObject* o = g ? g->gameObject() : nullptr; o; o = o->parent()) {
        if (auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
        if (auto* f = o->GetComponent<InputField>(); f && f->isActiveAndEnabled()) return f;
    }
    return nullptr;
}

} // namespace

void UiSystem::LayoutAll() {
    // Root canvases head disjoint subtrees, so the order they are placed in does not matter. The
    // object's first canvas does it (an object with two lays out once).
    for (Canvas* c : Canvas::All())
        if (c->gameObject() && c->gameObject()->GetComponent<Canvas>() == c && c->isRootCanvas()) placeRootCanvas(*c);
}

void UiSystem::Refresh(GameObject* node) {
    GameObject* top = nullptr;
    for (GameObject* p = node; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->isRootCanvas()) top = p;
    // The whole tree under the outermost root is laid out, since node's rect depends on its
    // ancestors' rects. Nothing happens if there is no root canvas.
    if (top) placeRootCanvas(*top->GetComponent<Canvas>());
}

const Graphic* UiSystem::Raycast(Vector2 screen) {
    std::vector<DrawItem> items;
    CollectCanvasItems(items);
    std::vector<const Graphic*> graphics;
    // Both lists are walked from the back, so a later entry wins over an earlier one at the same
    // point.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->canvas) continue;
        CollectCanvasGraphics(*it->canvas, graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if (hits(**g, screen)) return *g;
    }
    return nullptr;
}

void UiSystem::ProcessInput() {
    if (Input::pressedThisFrame() || Input::releasedThisFrame()) LayoutAll();
    if (Input::pressedThisFrame()) {
        const Graphic* hit = Raycast(Input::mousePosition());
        // A graphic without a handler still captures the press.
        if (hit) Input::CaptureForUI();
        Component* handler = handlerOf(hit);
        auto* field = dynamic_cast<InputField*>(handler);
        // Pressing anywhere else, empty space included, ends the edit before the new target is
        // handled. Pressing the focused field again keeps it.
        if (focused.get() && focused.get() != field) Focus(nullptr);
        if (auto* button = dynamic_cast<Button*>(handler); button && button->interactable) {
            button->pressed_ = true;
            pressedButton = button;
        } else if (field && field->interactable) {
            Focus(field);
        }
    }
    // Handled after the press, so a press and release within one frame can still click.
    if (Input::releasedThisFrame()) {
        Button* pressed = pressedButton.get();
        pressedButton.reset();
        if (pressed) {
            pressed->pressed_ = false;
            // The click counts only if the release lands on the same button; dragging off it
            // cancels.
            if (handlerOf(Raycast(Input::mousePosition())) == pressed) pressed->Click();
        }
    }
    if (InputField* field = focused.get()) {
        if (!field->isActiveAndEnabled()) {
            Focus(nullptr);
        } else {
            // Text goes in before the keys, so an Enter in the same frame submits it too.
            if (!Input::inputString().empty()) field->Append(Input::inputString());
            for (Key k : Input::keys()) {
                // Checked for each key because Enter or Escape, or a handler they trigger, may
                // have cleared the focus.
                if (!focused.get()) break;
                if (k == Key::Backspace) field->Backspace();
                else if (k == Key::Enter || k == Key::Escape) Focus(nullptr);
            }
        }
    }
}

InputField* UiSystem::focusedInput() { return focused.get(); }

void UiSystem::Focus(InputField* field) {
    InputField* previous = focused.get();
    if (previous == field) return;
    // Set before the handlers run, so they see the new focus, and a nested Focus call does not end
    // the same edit twice.
    focused = field;
    if (previous) {
        // Handlers and text are copied because a handler may change the list or destroy the field
        // during the loop.
        const auto handlers = previous->onEndEdit;
        const std::string text = previous->text();
        for (const auto& h : handlers)
            if (h) h(text);
    }
    if (Input::onTextInputWanted) Input::onTextInputWanted(field != nullptr);
}

void UiSystem::Reset() {
    // Clears the handles directly, so unlike Focus(nullptr) no onEndEdit handler runs.
    pressedButton.reset();
    focused.reset();
}

} // namespace engine
