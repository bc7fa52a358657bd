// The turning spinner shared by the loading overlay and the network-wait view: a full turn (to
// -359 degrees about the view axis) every 0.5 s, linear, endlessly.
#pragma once

namespace engine {
class GameObject;
}

namespace shell {

inline constexpr float kSpinnerDelay = 3.0f;  // seconds before a spinner shows
void StartSpinner(engine::GameObject* quan);
void StopSpinner(engine::GameObject* quan);

} // namespace shell
