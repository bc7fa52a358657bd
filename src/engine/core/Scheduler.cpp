#include "engine/core/Scheduler.h"

#include "engine/core/Time.h"
#include "engine/core/Weak.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct Call {
    const Tracked* ownerPtr;
    std::weak_ptr<void> owner;
    std::string name;
    std::function<void()> fn;
    double due;
    float interval;  // < 0: once
    std::int64_t scheduledFrame;
    bool cancelled = false;
};

std::vector<std::shared_ptr<Call>>& calls() {
    static std::vector<std::shared_ptr<Call>> list;
    return list;
}

void add(const Tracked* owner, std::string name, std::function<void()> fn, float delay, float interval) {
    auto c = std::make_shared<Call>();
    c->ownerPtr = owner;
    if (owner) c->owner = owner->LifeToken();
    c->name = std::move(name);
    c->fn = std::move(fn);
    c->due = Time::time + std::max(0.0f, delay);
    c->interval = interval;
    c->scheduledFrame = Time::frameCount;
    calls().push_back(std::move(c));
}

} // namespace

void Scheduler::Invoke(const Tracked* owner, std::string name, std::function<void()> call, float delaySeconds) {
    add(owner, std::move(name), std::move(call), delaySeconds, -1);
}

void Scheduler::InvokeRepeating(const Tracked* owner, std::string name, std::function<void()> call, float delaySeconds,
                                float intervalSeconds) {
    add(owner, std::move(name), std::move(call), delaySeconds, std::max(0.0f, intervalSeconds));
}

void Scheduler::Cancel(const Tracked* owner, const std::string& name) {
    for (auto& c : calls())
        if (c->ownerPtr == owner && c->name == name) c->cancelled = true;
}

void Scheduler::CancelAll(const Tracked* owner) {
    for (auto& c : calls())
        if (c->ownerPtr == owner) c->cancelled = true;
}

bool Scheduler::IsInvoking(const Tracked* owner, const std::string& name) {
    for (auto& c : calls())
        if (!c->cancelled && c->ownerPtr == owner && c->name == name) return true;
    return false;
}

std::size_t Scheduler::PendingCount() {
    std::size_t n = 0;
    for (auto& c : calls()) n += c->cancelled ? 0 : 1;
    return n;
}

void Scheduler::Tick() {
    // A snapshot: calls scheduled by a running call wait for a later frame anyway.
    const auto snapshot = calls();
    for (const auto& c : snapshot) {
        if (c->cancelled) continue;
        if (c->ownerPtr && c->owner.expired()) {
            c->cancelled = true;
            continue;
        }
        if (Time::frameCount <= c->scheduledFrame || Time::time + Time::kEpsilon < c->due) continue;
        if (c->interval < 0) c->cancelled = true;
        else c->due = c->interval > 0 ? c->due + c->interval : Time::time;
        try {
            c->fn();
        } catch (const std::exception& e) {
            spdlog::error("delayed call '{}' failed: {}", c->name, e.what());
        }
    }
    auto& list = calls();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return c->cancelled; }), list.end());
}

void Scheduler::Clear() { calls().clear(); }

} // namespace engine
