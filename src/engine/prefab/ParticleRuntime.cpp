/*
 * Simulates particles as plain data and mirrors them into sprite objects on request. Step emits
 * through Spawn, ages and moves the live particles and asks for a sync; SyncForDraw then lays out
 * the sprites through Draw. Dead entries stay in particles_ with their sprite object until Spawn
 * reuses them. The emitter data is held by reference and must outlive this object.
 */
#include "engine/prefab/ParticleRuntime.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::prefab {
namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
constexpr std::size_t kMaxParticles = 512;  // per emitter, whatever the file asks for
} // namespace

ParticleRuntime::ParticleRuntime(const Emitter& data, GameObject* node, SpriteRef sprite)
    : data_(data), node_(node), follow_(data.follow), sprite_(std::move(sprite)) {
    if (node) holder_ = GameObject::Create(std::string(kHolderPrefix) + data.name, node);
    Restart();
}

void ParticleRuntime::Restart() {
    // Entries are only marked dead, which keeps their sprite objects for reuse; the requested sync
    // hides them.
    for (auto& p : particles_) p.alive = false;
    if (!particles_.empty()) RequestSync();
    rng_ = 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(data_.seed) * 0xBF58476D1CE4E5B9ull);
    burstDone_ = false;
    pending_ = 0;
}

float ParticleRuntime::Uniform(Range r) {
    // xorshift64*: tiny, and ours, so the draws do not depend on the standard library.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const std::uint64_t x = rng_ * 2685821657736338717ull;
    // Uses the top 24 bits, as many as a float holds exactly, so u is at least 0 and stays below
    // 1.
    const float u = static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
    return r.min + (r.max - r.min) * u;
}

std::size_t ParticleRuntime::liveCount() const {
    return static_cast<std::size_t>(std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive; }));
}

// Fills the first dead entry or adds one, and does nothing when all kMaxParticles are alive. Every
// Uniform call advances the generator, so adding, removing or reordering draws changes all later
// particles of the emitter.
void ParticleRuntime::Spawn() {
    GameObject* node = node_.get();
    GameObject* holder = holder_.get();
    if (!node || !holder) return;
    auto slot = std::find_if(particles_.begin(), particles_.end(), [](const Particle& p) { return !p.alive; });
    if (slot == particles_.end()) {
        if (particles_.size() >= kMaxParticles) return;
        particles_.emplace_back();
        // emplace_back may move the storage, so the iterator is taken anew.
        slot = particles_.end() - 1;
    }
    Particle& p = *slot;
    Vector2 centre = data_.position;
    if (!data_.follow.empty())
        if (GameObject* f = follow_.Resolve(*node)) centre = centre + Vector2{f->localPosition.x, f->localPosition.y};
    Vector2 offset{};
    if (data_.boxShape) {
        offset = {Uniform({-data_.boxSize.x / 2, data_.boxSize.x / 2}), Uniform({-data_.boxSize.y / 2, data_.boxSize.y / 2})};
    } else if (data_.radius > 0) {
        const float a = Uniform({0, 360}) * kDeg;
        // The square root spreads points evenly over the disc; a plain uniform radius would crowd
        // the centre. A draw of 0.25 gives half the radius, which encloses a quarter of the area.
        const float r = data_.edge ? data_.radius : data_.radius * std::sqrt(Uniform({0, 1}));
        offset = {std::cos(a) * r, std::sin(a) * r};
    }
    Vector2 dir;
    const float len = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // A point at the centre has no outward direction, so it falls back to the angle range.
    if (data_.radial && len > 1e-5f) {
        dir = {offset.x / len, offset.y / len};
    } else {
        const float a = Uniform(data_.angle) * kDeg;
        dir = {std::cos(a), std::sin(a)};
    }
    const float speed = Uniform(data_.speed);
    const Vector3 local{centre.x + offset.x, centre.y + offset.y, 0};
    if (data_.worldSpace) {
        p.position = node->TransformPoint(local);
        // Only the node's rotation is applied to the direction, so its scale does not change the
        // speed.
        const float r = node->rotation() * kDeg;
        dir = {dir.x * std::cos(r) - dir.y * std::sin(r), dir.x * std::sin(r) + dir.y * std::cos(r)};
    } else {
        p.position = local;
    }
    p.velocity = dir * speed;
    p.age = 0;
    // Draw divides by life, so it must stay above zero.
    p.life = std::max(0.01f, Uniform(data_.lifetime));
    p.size = Uniform(data_.size);
    p.rotation = Uniform(data_.rotation);
    p.spin = Uniform(data_.spin);
    // The 0.001 keeps the index below the count: three colours give a draw from 0 to 2.999 and so
    // index 0, 1 or 2. The list must not be empty, which ReadEmitter ensures.
    p.color = data_.colors[static_cast<std::size_t>(Uniform({0, static_cast<float>(data_.colors.size()) - 0.001f}))];
    p.alive = true;
}

void ParticleRuntime::SyncForDraw() {
    GameObject* holder = holder_.get();
    if (!holder) return;
    for (auto& p : particles_) {
        if (p.alive) {
            Draw(p, *holder);
        } else if (SpriteRenderer* sr = p.sprite.get()) {
            sr->gameObject()->SetActive(false);
        }
    }
}

void ParticleRuntime::Draw(Particle& p, GameObject& holder) {
    SpriteRenderer* sr = p.sprite.get();
    if (!sr) {
        sr = GameObject::Create("p", &holder)->AddComponent<SpriteRenderer>();
        // Sprite, order and blend mode are set only here; later draws update the transform and
        // colour.
        sr->sprite = sprite_;
        sr->sortingOrder = data_.order;
        sr->blendMode = data_.blend == BlendMode::Add ? SpriteBlendMode::Additive : SpriteBlendMode::Alpha;
        p.sprite = sr;
    }
    GameObject* o = sr->gameObject();
    o->SetActive(true);
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    if (data_.worldSpace) {
        o->SetPosition(p.position);
        o->SetRotation(p.rotation);
    } else {
        o->localPosition = p.position;
        o->localRotation = p.rotation;
    }
    const float spriteWidth = sprite_ && sprite_->width > 0 ? sprite_->worldSize().x : 1.0f;
    // size is the wanted width, while the scale multiplies the sprite's own width: size 0.5 with a
    // curve value of 1 and a sprite 2 units wide gives 0.25.
    float s = p.size * EvaluateCurve(data_.sizeOverLife, t) / spriteWidth;
    if (data_.worldSpace)
        if (GameObject* parent = o->parent()) {
            // Divides out the scale inherited from the holder, so a world-space size holds under a
            // scaled node: below a parent scale of 2, 0.25 becomes 0.125.
            const Vector3 ls = parent->lossyScale();
            if (std::fabs(ls.x) > 1e-6f) s /= std::fabs(ls.x);
        }
    o->localScale = {s, s, 1};
    sr->color = p.color;
    sr->color.a = p.color.a * EvaluateCurve(data_.alphaOverLife, t);
}

void ParticleRuntime::Step(float clock, float dt) {
    GameObject* node = node_.get();
    // An inactive node stops the emission only; particles already alive go on below.
    const bool emitting = node && node->activeInHierarchy();
    const float t = clock - data_.delay;
    if (emitting && t >= 0) {
        if (!burstDone_) {
            burstDone_ = true;
            for (int i = 0; i < data_.burst; ++i) Spawn();
        }
        const bool rateOn = data_.rate > 0 && (data_.loop || t < data_.duration);
        if (rateOn) {
            pending_ += data_.rate * std::min(dt, t + dt);
            // The fraction carries over to the next frame: a rate of 30 with dt 0.05 owes 1.5,
            // which spawns one particle now and two in the next frame.
            while (pending_ >= 1) {
                pending_ -= 1;
                Spawn();
            }
        }
    }
    bool changed = false;
    for (auto& p : particles_) {
        if (!p.alive) continue;
        // Set before the age test, so the step in which the last particle dies still asks for the
        // sync that hides it.
        changed = true;
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            continue;
        }
        // Velocity changes before position, so a step already moves with the new speed; swapping
        // the two would alter the paths.
        p.velocity = p.velocity + data_.gravity * dt;
        p.position = p.position + Vector3{p.velocity.x * dt, p.velocity.y * dt, 0};
        p.rotation += p.spin * dt;
    }
    if (changed) RequestSync();
}

} // namespace engine::prefab
