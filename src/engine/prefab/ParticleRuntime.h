// The particles of one emitter of a prefab node: spawned on the emitter's timing, moved by speed and
// gravity, sized, turned and faded over their life, drawn as sprite objects under a hidden holder
// child of the node (so the renderer needs no particle support). Particle objects are made and laid
// out only when a frame is drawn (DrawSync), and reused. Draws are seeded per emitter and
// restarted on every show, so a headless run repeats exactly.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/prefab/PrefabData.h"
#include "engine/render/DrawSync.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace engine::prefab {

class ParticleRuntime : public DrawSync {
public:
    // `node` is the emitter's node; the holder is created under it.
    ParticleRuntime(const Emitter& data, GameObject* node, SpriteRef sprite);

    // Forgets live particles and restarts timing and draws.
    void Restart();
    // Advances by dt seconds, `clock` seconds after the show.
    void Step(float clock, float dt);
    std::size_t liveCount() const;

    // Name prefix of the holder children, so code looking children up by name never meets them.
    static constexpr const char* kHolderPrefix = "~particles:";

protected:
    void SyncForDraw() override;

private:
    struct Particle {
        Weak<SpriteRenderer> sprite;  // its object, made at the first draw it is alive in
        bool alive = false;
        Vector3 position{};  // node-local or world, by the emitter's space
        Vector2 velocity{};
        float age = 0, life = 1, size = 0.2f, rotation = 0, spin = 0;
        Color color{};
    };
    float Uniform(Range r);
    void Spawn();
    void Draw(Particle& p, GameObject& holder);

    const Emitter& data_;
    Weak<GameObject> node_;
    Weak<GameObject> holder_;
    ChildRef follow_;
    SpriteRef sprite_;
    std::vector<Particle> particles_;
    std::uint64_t rng_ = 1;
    bool burstDone_ = false;
    float pending_ = 0;  // fractional particles owed by the rate
};

} // namespace engine::prefab
