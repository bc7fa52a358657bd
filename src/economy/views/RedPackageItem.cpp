/*
 * Gives a decorative packet its idle movement through an Animator built in code. Start leaves the
 * packet still unless the random flag is set; then it plays the named state if the Animator has
 * it, else waits a random delay and picks one of two looping clips. The delayed call fetches the
 * Animator again through the same get-or-create helper.
 */
#include "economy/views/RedPackageItem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Layout.h"
#include "engine/util/Random.h"

namespace economy {

namespace {

// A slow sway about the packet's foot, or a little hop with a squash.
engine::AnimationClip Sway(float degrees, float seconds) {
    engine::AnimationClip clip;
    clip.length = seconds;
    clip.loop = true;
    clip.tracks.push_back(
        {"", engine::AnimProperty::Rotation, {{{0, 0}, {seconds * 0.25f, degrees}, {seconds * 0.75f, -degrees}, {seconds, 0}}}});
    return clip;
}

// Both axes share key times so the squash keeps its shape: at 1.2 s the packet is low and wide at
// 0.18 s, tall and narrow at 0.42 s, and rests from 0.66 s to the end.
engine::AnimationClip Hop(float seconds) {
    engine::AnimationClip clip;
    clip.length = seconds;
    clip.loop = true;
    clip.tracks.push_back({"", engine::AnimProperty::ScaleY,
                           {{{0, 1}, {seconds * 0.15f, 0.92f}, {seconds * 0.35f, 1.08f}, {seconds * 0.55f, 1}, {seconds, 1}}}});
    clip.tracks.push_back({"", engine::AnimProperty::ScaleX,
                           {{{0, 1}, {seconds * 0.15f, 1.06f}, {seconds * 0.35f, 0.95f}, {seconds * 0.55f, 1}, {seconds, 1}}}});
    return clip;
}

} // namespace

// The idle states are added only when the component is made here, so repeated calls do not add
// them twice.
engine::Animator* RedPackageItem::animator() {
    auto* a = gameObject()->GetComponent<engine::Animator>();
    if (a) return a;
    a = gameObject()->AddComponent<engine::Animator>();
    a->AddState("idle1", Sway(7, 1.6f));
    a->AddState("idle2", Hop(1.2f));
    return a;
}

void RedPackageItem::Start() {
    if (!random) return;
    engine::Animator* a = animator();
    if (!animName.empty() && a->HasState(animName)) {
        a->Play(animName);
        return;
    }
    // Switched off so that nothing moves during the delay; the call below switches it on before
    // playing.
    a->SetEnabled(false);
    Invoke("Idle", [this] {
        idle = engine::Random::Range(1, 3);
        engine::Animator* on = animator();
        on->SetEnabled(true);
        on->Play("idle" + std::to_string(idle));
    }, engine::Random::Range(0.1f, 3.0f));
}

void RedPackageItem::RegisterLayoutType() {
    engine::Layouts::RegisterComponent("RedPackageItem", [](engine::GameObject& node, const engine::Json& p) -> std::string {
        auto* item = node.AddComponent<RedPackageItem>();
        if (p.contains("animName")) {
            if (!p["animName"].is_string()) return "animName must be text";
            item->animName = p["animName"].get<std::string>();
        }
        if (p.contains("random")) {
            if (!p["random"].is_boolean()) return "random must be true or false";
            item->random = p["random"].get<bool>();
        }
        return "";
    });
}

} // namespace economy
