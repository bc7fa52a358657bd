#include "economy/views/AvatarImage.h"

#include "economy/controller/GameMgr.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Graphic.h"

#include <utility>

namespace economy {
namespace {

IconTexture currentHead() { return GameMgr::Instacne ? GameMgr::Instacne->head : nullptr; }

// Runs on the screen that owns `image`, so it ends with it and never touches a destroyed image.
engine::Sequence waitForHead(engine::Image* image) {
    co_await engine::WaitUntil{[] { return currentHead() != nullptr; }};
    image->sprite = currentHead();
}

} // namespace

void ShowHead(engine::Component* owner, engine::Image* image) {
    if (!owner || !image) return;
    if (IconTexture head = currentHead()) {
        image->sprite = std::move(head);
        return;
    }
    owner->StartCoroutine(waitForHead(image));
}

} // namespace economy
