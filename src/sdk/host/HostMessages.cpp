/*
 * Routes text messages to one handler per object name. Send packs its strings into a main-queue
 * job that calls Deliver, so the receiver table stays on one thread and needs no lock.
 */
#include "sdk/host/HostMessages.h"

#include "engine/core/MainQueue.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <map>
#include <memory>

namespace sdk {

namespace {

// The owner pointer is only compared, to tell who registered; whether it still lives is asked of
// the life token.
struct Receiver {
    const engine::Tracked* owner = nullptr;
    std::weak_ptr<void> life;
    HostMessages::Handler handler;
};

// Touched only on the main thread: Send merely posts.
std::map<std::string, Receiver, std::less<>>& receivers() {
    static std::map<std::string, Receiver, std::less<>> map;
    return map;
}

} // namespace

void HostMessages::Register(const std::string& objectName, const engine::Tracked* owner, Handler handler) {
    // A null owner gets an empty weak_ptr, which counts as expired, so Deliver drops its messages.
    receivers()[objectName] = Receiver{owner, owner ? owner->LifeToken() : std::weak_ptr<void>{}, std::move(handler)};
}

void HostMessages::Unregister(const std::string& objectName, const engine::Tracked* owner) {
    auto& map = receivers();
    // The owner check lets a replaced receiver unregister late without removing its successor.
    if (auto it = map.find(objectName); it != map.end() && it->second.owner == owner) map.erase(it);
}

void HostMessages::Send(std::string objectName, std::string method, std::string argument) {
    engine::MainQueue::Post([objectName = std::move(objectName), method = std::move(method),
                             argument = std::move(argument)] { Deliver(objectName, method, argument); });
}

bool HostMessages::Deliver(const std::string& objectName, const std::string& method, const std::string& argument) {
    auto& map = receivers();
    auto it = map.find(objectName);
    if (it == map.end() || it->second.life.expired()) {
        spdlog::warn("[sdk] message {} for '{}' dropped: no receiver", method, objectName);
        return false;
    }
    // A copy: the handler may register or unregister receivers.
    const HostMessages::Handler handler = it->second.handler;
    try {
        handler(method, argument);
    } catch (const std::exception& e) {
        spdlog::error("[sdk] message {} for '{}' failed: {}", method, objectName, e.what());
    }
    // True means a live receiver was found, even if its handler threw.
    return true;
}

void HostMessages::Clear() { receivers().clear(); }

} // namespace sdk
