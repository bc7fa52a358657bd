// Delayed and repeating calls (Invoke, InvokeRepeating, CancelInvoke), owned by a tracked object.
//
// A call is due once Time::time has reached its time, judged from the frame after it was scheduled,
// so a delay of 0 runs on the next frame. Due calls run in the order they were scheduled. A call
// whose owner is gone never runs. Cancelling by name cancels every pending call of that owner with
// that name; the name is the caller's label (typically the method's name).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class Tracked;

class Scheduler {
public:
    static void Invoke(const Tracked* owner, std::string name, std::function<void()> call, float delaySeconds);
    // intervalSeconds <= 0 repeats every frame.
    static void InvokeRepeating(const Tracked* owner, std::string name, std::function<void()> call, float delaySeconds,
                                float intervalSeconds);
    static void Cancel(const Tracked* owner, const std::string& name);
    static void CancelAll(const Tracked* owner);
    static bool IsInvoking(const Tracked* owner, const std::string& name);
    static std::size_t PendingCount();
    static void Tick();
    static void Clear();
};

} // namespace engine
