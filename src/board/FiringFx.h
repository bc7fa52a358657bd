// Effects, sounds and analytics of the board's specials, boosters and level end: effects from the
// process-wide pool (placed under the interface root when there is one), sounds through the
// application controller (or the view manager's sound link when no controller runs), analytics
// through the board's analytics service. Each call is safe when its far side is missing: nothing
// happens.
#pragma once

#include "engine/core/Math.h"

#include <map>
#include <string>

namespace engine {
class GameObject;
}

namespace board::fx {

// The effect `name` at world `pos`, shown; null when the effect does not exist.
engine::GameObject* Pull(const std::string& name, engine::Vector3 pos);
// Returns an effect to the pool (null is ignored).
void Push(engine::GameObject* effect);
// A linear move of `go` to `to` in `seconds`.
void MoveLinear(engine::GameObject* go, engine::Vector3 to, float seconds);
// Shows variant `index` of an effect with indexed variants ("SFX_Same_Ball").
void ShowCode(engine::GameObject* effect, int index);
void PlaySound(const std::string& name);
// "PullzeGame" with an activity text and value and the level number.
void TrackActivity(const std::string& state, int value, int level);

} // namespace board::fx
