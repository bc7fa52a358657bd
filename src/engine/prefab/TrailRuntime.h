// A ribbon behind a moving prefab node: world points recorded as the node moves, each living the
// trail's time, drawn as stretched sprite segments from the head (start width and colour) to the
// tail (end width and colour). Segments are sprite objects under a hidden holder child of the node,
// laid out only when a frame is drawn (DrawSync).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/prefab/PrefabData.h"
#include "engine/render/DrawSync.h"
#include "engine/render/Sprite.h"

#include <deque>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::prefab {

class TrailRuntime : public DrawSync {
public:
    TrailRuntime(const Trail& data, GameObject* node, SpriteRef sprite);

    void Clear();
    bool clearOnShow() const { return data_.clearOnShow; }
    void Step(float dt);
    std::size_t pointCount() const { return points_.size(); }

    static constexpr const char* kHolderName = "~trail";

protected:
    void SyncForDraw() override { Draw(); }

private:
    struct Point {
        Vector3 world;
        float age = 0;
    };
    void Draw();

    const Trail& data_;
    Weak<GameObject> node_;
    Weak<GameObject> holder_;
    SpriteRef sprite_;
    std::deque<Point> points_;  // oldest first
    std::vector<Weak<GameObject>> segments_;
};

} // namespace engine::prefab
