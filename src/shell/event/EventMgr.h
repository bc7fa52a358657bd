// The process-wide event bus: synchronous publish/subscribe over the closed set EventNames.
//
// Handlers run on the raiser's thread (always the main thread), in subscription order, with one
// untyped payload (std::any; empty means null). Each raise calls the list as it was when the raise
// began: a handler added or removed during a raise takes effect from the next one. A handler that
// throws stops the rest of that raise and the exception reaches the raiser. Add and Remove are safe
// from any thread: they build a new list and swap it in with a compare-and-exchange.
// Subscribers pair every Add with a Remove of the same handler when they go away.
#pragma once

#include "shell/event/EventNames.h"

#include <any>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace shell {

class EventMgr {
public:
    // A handler. Two handlers are the same when they have the same target object and method: bind a
    // member function with Bind<&T::Method>(object), or give a free callable an explicit identity.
    class MyDelegate {
    public:
        using Fn = std::function<void(const std::any& data)>;

        MyDelegate(const void* target, const void* method, Fn fn) : target_(target), method_(method), fn_(std::move(fn)) {}

        template <auto Method, class T>
        static MyDelegate Bind(T* object) {
            return MyDelegate(object, methodKey<Method>(), [object](const std::any& data) { (object->*Method)(data); });
        }

        void operator()(const std::any& data) const { fn_(data); }
        friend bool operator==(const MyDelegate& a, const MyDelegate& b) {
            return a.target_ == b.target_ && a.method_ == b.method_;
        }

    private:
        // One distinct address per bound method.
        template <auto Method>
        static const void* methodKey() {
            static const char key = 0;
            return &key;
        }
        const void* target_;
        const void* method_;
        Fn fn_;
    };

    // One event's subscribers.
    class MEvent {
    public:
        using List = std::vector<MyDelegate>;
        void Add(const MyDelegate& handler);
        void Remove(const MyDelegate& handler);
        void Invoke(const std::any& data) const;
        void Check() const {}
        std::shared_ptr<const List> mHandle() const { return handlers_.load(); }

    private:
        std::atomic<std::shared_ptr<const List>> handlers_{std::make_shared<const List>()};
    };

    static void Add(EventNames eventName, const MyDelegate& action);
    static void Remove(EventNames eventName, const MyDelegate& action);
    static void Invoke(EventNames eventName, const std::any& data = {});

    // The event's subscriber list, or null when nothing ever subscribed to it.
    static const MEvent* Find(EventNames eventName);

    // Sees every raise, subscribed or not, before the handlers (the automation protocol's `events`).
    using Observer = std::function<void(EventNames, const std::any&)>;
    static void SetObserver(Observer observer);

private:
    // Keyed by the event's name text. Entries are created on first subscription and never removed;
    // the mutex guards only their creation and lookup, never a raise.
    static std::map<std::string, std::unique_ptr<MEvent>, std::less<>>& deleagteDic();
    static std::mutex& dicLock();
};

} // namespace shell
