/*
 * Keeps one handler list per event name and calls the handlers on each raise. A mutex guards only
 * the dictionary; each list is immutable and is replaced as a whole by an atomic exchange. Entries
 * are never erased, so an event pointer stays valid after the mutex is released.
 */
#include "shell/event/EventMgr.h"

#include <algorithm>

namespace shell {
namespace {
EventMgr::Observer& observer() {
    static EventMgr::Observer o;
    return o;
}
} // namespace

void EventMgr::MEvent::Add(const MyDelegate& handler) {
    auto current = handlers_.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        next->push_back(handler);
        // On failure, current is refreshed with the list now stored, and the copy is rebuilt from
        // it so another thread's change is not lost.
        if (handlers_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

void EventMgr::MEvent::Remove(const MyDelegate& handler) {
    auto current = handlers_.load();
    for (;;) {
        auto last = std::find(current->rbegin(), current->rend(), handler);
        if (last == current->rend()) return;
        auto next = std::make_shared<List>(*current);
        // Removes the latest match only. For handlers A, B, A, removing A gives a distance of 3,
        // so index 2 is erased and A, B remain.
        next->erase(next->begin() + (std::distance(last, current->rend()) - 1));
        if (handlers_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

void EventMgr::MEvent::Invoke(const std::any& data) const {
    // Handlers added or removed during a raise take effect from the next one; a handler just
    // removed can still be called in this round.
    const auto snapshot = handlers_.load();
    for (const auto& handler : *snapshot) handler(data);
}

std::map<std::string, std::unique_ptr<EventMgr::MEvent>, std::less<>>& EventMgr::deleagteDic() {
    static std::map<std::string, std::unique_ptr<MEvent>, std::less<>> dic;
    return dic;
}

std::mutex& EventMgr::dicLock() {
    static std::mutex m;
    return m;
}

void EventMgr::Add(EventNames eventName, const MyDelegate& action) {
    MEvent* event;
    {
        std::lock_guard guard(dicLock());
        auto& slot = deleagteDic()[std::string(EventName(eventName))];
        if (!slot) slot = std::make_unique<MEvent>();
        event = slot.get();
    }
    // Done outside the mutex, which is needed only to find or create the entry.
    event->Add(action);
}

void EventMgr::Remove(EventNames eventName, const MyDelegate& action) {
    if (auto* event = const_cast<MEvent*>(Find(eventName))) event->Remove(action);
}

const EventMgr::MEvent* EventMgr::Find(EventNames eventName) {
    std::lock_guard guard(dicLock());
    auto it = deleagteDic().find(EventName(eventName));
    return it == deleagteDic().end() ? nullptr : it->second.get();
}

void EventMgr::Invoke(EventNames eventName, const std::any& data) {
    // The observer runs before the handlers, so an event is seen ahead of those its handlers
    // raise, even when it has no handlers.
    if (observer()) observer()(eventName, data);
    if (const MEvent* event = Find(eventName)) event->Invoke(data);
}

void EventMgr::SetObserver(Observer o) { observer() = std::move(o); }

} // namespace shell
