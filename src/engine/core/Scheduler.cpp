/*
 * Keeps delayed calls in a list that fixes their running order and in an index by owner that
 * serves cancelling and queries. Both views share the same Call objects, so a cancel flag set
 * through one is seen through the other. Calls are only flagged while Tick may be walking the
 * list; sweep then removes them from both views at its end.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Time.h"
#include "engine/core/Weak.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Call {
    // Serves as the key into byOwner and may dangle; `owner` is what tells whether the object
    // still lives. A null key means a call without an owner, which never expires.
    const Tracked* ownerPtr;
    std::weak_ptr<void> owner;
    std::string name;
    std::function<void()> fn;
    double due;
    float interval;  // < 0: once
    std::int64_t scheduledFrame;
    bool cancelled = false;
};

// Every pending call in scheduling order, and the same calls by owner: cancelling an owner's
// calls (done for every destroyed object) looks at that owner's calls only.
struct Calls {
    std::vector<std::shared_ptr<Call>> list;
    std::unordered_map<const Tracked*, std::vector<std::shared_ptr<Call>>> byOwner;
};

Calls& calls() {
    static Calls c;
    return c;
}

// Looks up without operator[], so asking about an owner with no calls leaves no empty entry
// behind.
const std::vector<std::shared_ptr<Call>>& ownedBy(const Tracked* owner) {
    static const std::vector<std::shared_ptr<Call>> none;
    auto it = calls().byOwner.find(owner);
    return it == calls().byOwner.end() ? none : it->second;
}

void add(const Tracked* owner, std::string name, std::function<void()> fn, float delay, float interval) {
    auto c = std::make_shared<Call>();
    c->ownerPtr = owner;
    if (owner) c->owner = owner->LifeToken();
    c->name = std::move(name);
    c->fn = std::move(fn);
    // A negative delay counts as 0. Scheduled at time 2.0 with delay 0.5, the call is due at 2.5.
    c->due = Time::time + std::max(0.0f, delay);
    c->interval = interval;
    c->scheduledFrame = Time::frameCount;
    // Copied here first, since the next line moves `c` away.
    calls().byOwner[owner].push_back(c);
    calls().list.push_back(std::move(c));
}

// Drops cancelled calls from both views.
void sweep() {
    auto& all = calls();
    auto cancelled = [](const auto& c) { return c->cancelled; };
    for (const auto& c : all.list) {
        if (!c->cancelled) continue;
        auto it = all.byOwner.find(c->ownerPtr);
        if (it == all.byOwner.end()) continue;
        // Removes all cancelled calls of this owner in one go; a later cancelled call of the same
        // owner then finds nothing left to do.
        std::erase_if(it->second, cancelled);
        if (it->second.empty()) all.byOwner.erase(it);
    }
    std::erase_if(all.list, cancelled);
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
    for (const auto& c : ownedBy(owner))
        if (c->name == name) c->cancelled = true;
}

void Scheduler::CancelAll(const Tracked* owner) {
    for (const auto& c : ownedBy(owner)) c->cancelled = true;
}

bool Scheduler::IsInvoking(const Tracked* owner, const std::string& name) {
    for (const auto& c : ownedBy(owner))
        if (!c->cancelled && c->name == name && !c->owner.expired()) return true;
    return false;
}

std::size_t Scheduler::PendingCount() {
    std::size_t n = 0;
    for (const auto& c : calls().list) n += c->cancelled ? 0 : 1;
    return n;
}

void Scheduler::Tick() {
    auto& list = calls().list;
    // Calls scheduled by a running call are appended and wait for a later frame anyway, so only
    // the first `count` are looked at; each is held while it runs, since the list may grow.
    const std::size_t count = list.size();
    // The second bound matters when a running call invokes Clear, which leaves the list shorter
    // than `count`.
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        const std::shared_ptr<Call> c = list[i];
        if (c->cancelled) continue;
        if (c->ownerPtr && c->owner.expired()) {
            c->cancelled = true;
            continue;
        }
        if (Time::frameCount <= c->scheduledFrame || Time::time + Time::kEpsilon < c->due) continue;
        // Settled before the call runs: a one-shot no longer counts as pending inside its own call
        // and is not retried if it throws. Repeats step from the due time, not the current time,
        // so late frames add no drift: due 1.0 with interval 0.5 becomes 1.5 even at time 1.1. A
        // call several intervals behind runs once per frame until it catches up.
        if (c->interval < 0) c->cancelled = true;
        else c->due = c->interval > 0 ? c->due + c->interval : Time::time;
        try {
            c->fn();
        } catch (const std::exception& e) {
            spdlog::error("delayed call '{}' failed: {}", c->name, e.what());
        }
    }
    sweep();
}

void Scheduler::Clear() {
    calls().list.clear();
    calls().byOwner.clear();
}

} // namespace engine
