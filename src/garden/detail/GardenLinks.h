// Private to the garden screens: what they reach outside the garden — the controller's sounds and
// network check, toasts, adverts and analytics through the SDK manager, the tutorial overlay and its
// highlight, the red-packet offer, the check-in screen, and leaving for the puzzle.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <map>
#include <string>
#include <type_traits>

namespace economy {
class UserInfo;
}
namespace engine {
class Component;
class Sequence;
} // namespace engine
namespace board {
class NewGuidanceView;
}
namespace garden {
class GardenDM;
}
namespace garden::links {

GardenDM& Model();
economy::UserInfo& User();
// Runs `body` after a frame, or after `seconds`, while the sequence's owner lives.
engine::Sequence NextFrame(std::function<void()> body);
engine::Sequence AfterDelay(float seconds, std::function<void()> body);

// A part of a layout node by child path: the node itself for GameObject, else its component T;
// null (logged) when the path is missing.
void MissingPart(const engine::GameObject* root, const char* path);
template <class T>
T* Part(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root ? root->FindChild(path) : nullptr;
    if (!go) {
        MissingPart(root, path);
        return nullptr;
    }
    if constexpr (std::is_same_v<T, engine::GameObject>) return go;
    else return go->GetComponent<T>();
}

void ClickBtn();
void PlaySound(const std::string& clip);
void Tips(const std::string& text);
// The controller's reachability check (its own toast when `tips`).
bool IsNet(bool tips);
int CurLevel();

// "OrchardGame" with its text and integer members.
void Orchard(std::map<std::string, std::string> texts, std::map<std::string, long long> ints);
void RewardVideo(const std::string& placement, std::function<void()> onReward);
// The order screens' random interstitial (p_inter_view_show, t_inter_view_delay).
void RandomInterstitial(const std::string& placement);
void FullScreen(const std::string& placement);
// The feed banner, when feed adverts may show (curLevelID > 1).
void Feed(const std::string& placement);
void CloseFeed();

// Opens the tutorial at a world position; null when it cannot.
board::NewGuidanceView* ShowGuide(int step, engine::Vector3 handPos);
void CloseGuide(const engine::Weak<board::NewGuidanceView>& guide);
// Lifts `target` above the tutorial's shade (its own canvas at order 312), or lowers it again.
void Highlight(engine::GameObject* target, bool on);

// Fruit pictures "code_" / "tree_" / "tip_" + seed code, and other pictures of "Texture/".
engine::SpriteRef Picture(const std::string& name);
void FruitToast(int seed, engine::Vector3 pos);
// A pooled effect at a world position.
void Effect(const std::string& name, engine::Vector3 pos);

// The red-packet offer of an order milestone (kind 2, position 1); `closed` runs once it is gone,
// whatever it paid (at once when it cannot open).
void OpenMilestoneRedpack(engine::Component* owner, std::function<void()> closed);
// The floating red packet of the garden (position 1); `paid` when it paid.
void FloatingRedpack(std::function<void()> done);
void OpenByName(const std::string& view);
// Leaves the garden for the current puzzle level.
void EnterPuzzle();

} // namespace garden::links
