#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().first) return keys.front().second;
    if (time >= keys.back().first) return keys.back().second;
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.first; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    const float span = b.first - a.first;
    return span <= 0 ? b.second : Lerp(a.second, b.second, (time - a.first) / span);
}

void Animator::Play(const std::string& name) {
    if (!states_.count(name)) {
        static std::set<std::string> warned;
        if (warned.insert(name).second)
            spdlog::warn("[render] animator on '{}' has no state '{}'", gameObject()->name(), name);
        return;
    }
    current_ = name;
    time_ = 0;
    Sample();
}

float Animator::normalizedTime() const {
    auto it = states_.find(current_);
    if (it == states_.end() || it->second.length <= 0) return 0;
    return time_ / it->second.length;
}

void Animator::Update() {
    if (current_.empty()) return;
    time_ += Time::deltaTime * speed;
    Sample();
}

void Animator::Sample() {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    const AnimationClip& clip = it->second;
    float t = time_;
    if (clip.length > 0) t = clip.loop ? std::fmod(time_, clip.length) : std::min(time_, clip.length);
    for (const auto& track : clip.tracks) {
        GameObject* target = track.path.empty() ? gameObject() : gameObject()->FindChild(track.path);
        if (!target) continue;
        const float v = track.curve.Evaluate(t);
        switch (track.property) {
        case AnimProperty::PositionX: target->localPosition.x = v; break;
        case AnimProperty::PositionY: target->localPosition.y = v; break;
        case AnimProperty::ScaleX: target->localScale.x = v; break;
        case AnimProperty::ScaleY: target->localScale.y = v; break;
        case AnimProperty::Scale: target->localScale = {v, v, 1}; break;
        case AnimProperty::Rotation: target->localRotation = v; break;
        case AnimProperty::Alpha:
            if (auto* sr = target->GetComponent<SpriteRenderer>()) sr->color.a = v;
            if (auto* g = target->GetComponent<Graphic>()) g->color.a = v;
            break;
        }
    }
    if (clip.custom) clip.custom(*gameObject(), t);
}

} // namespace engine
