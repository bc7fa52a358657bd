// Services: the one way a subsystem reaches a process-wide object that another subsystem owns.
//
// The lower layer declares the interface it needs (board::LevelScreen, economy::CreditSender, …);
// the app installs one implementation of each at start-up (src/app/Wiring.cpp); callers ask
// Services::Get<I>(). An interface not installed answers with its own `Fallback()` — a static
// instance that logs once and does nothing — so a subsystem runs alone in tests and tools.
// Services::Reset() drops every installed implementation; tests call it between cases.
//
// An implementation whose far side lives only while a scene is loaded (a view, the board) is an
// adapter installed once that finds the live object through a weak handle each call.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>

namespace engine {

class Services {
public:
    template <class I>
    static void Install(std::shared_ptr<I> impl) {
        Put(std::type_index(typeid(I)), std::shared_ptr<void>(std::move(impl)));
    }
    template <class I, class Impl, class... Args>
    static Impl& Emplace(Args&&... args) {
        auto impl = std::make_shared<Impl>(std::forward<Args>(args)...);
        Impl& ref = *impl;
        Install<I>(std::move(impl));
        return ref;
    }

    // The installed implementation, or null.
    template <class I>
    static I* Find() {
        return static_cast<I*>(Lookup(std::type_index(typeid(I))));
    }
    // The installed implementation, else the interface's fallback (`static I& I::Fallback()`).
    template <class I>
    static I& Get() {
        if (I* impl = Find<I>()) return *impl;
        return I::Fallback();
    }
    template <class I>
    static void Remove() {
        Put(std::type_index(typeid(I)), nullptr);
    }

    // Drops every implementation and runs the reset hooks (tests; the end of main).
    static void Reset();
    // Process-wide state that is not a service but must be cleared with them (counters, caches)
    // registers a hook once; hooks survive Reset.
    static void OnReset(std::function<void()> hook);

private:
    static void Put(std::type_index key, std::shared_ptr<void> impl);
    static void* Lookup(std::type_index key);
};

} // namespace engine
