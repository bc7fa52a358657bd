// The player's avatar on a screen: the controller's `head` (the decoded WeChat picture, already cut
// round) on an image that keeps its drawn default until the picture is there. The home screen and
// the personal centre use it.
#pragma once

namespace engine {
class Component;
class Image;
} // namespace engine

namespace economy {

// Shows `head` on `image` now when it is loaded; otherwise as soon as it is, while `owner` (the
// screen, which owns `image`) lives. Never shows anything when the download failed.
void ShowHead(engine::Component* owner, engine::Image* image);

} // namespace economy
