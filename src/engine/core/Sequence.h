// Step sequences: resumable work written as C++20 coroutines.
//
//   Sequence Blink(Component* self) { co_await WaitSeconds(0.5f); ...; co_await Other(); }
//   self->StartCoroutine(Blink(self));
//
// A started sequence runs at once up to its first wait, then resumes on the main loop (after
// per-frame updates and delayed calls). Waits other than a finished child or a delivered completion
// always last into a later frame. A sequence belongs to an owner (a component); destroying the
// owner, StopCoroutine or StopAllCoroutines ends it and runs its frame's destructors. An exception
// escaping a sequence ends it with a log line; one escaping an awaited child is rethrown in the
// parent.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace engine {

class Sequence {
public:
    enum class WaitKind { None, Seconds, Frame, Until, Child, Completion };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0;
        std::int64_t suspendedFrame = 0;
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        void Wait(WaitKind k);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it as a child: it starts at once and the parent resumes when it ends.
    struct ChildAwaiter {
        Handle child;
        ~ChildAwaiter() { if (child) child.destroy(); }
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume();
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on; the sequence resumes in the first frame it holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Waits for a completion callback: `starter` receives the callback to hand to an asynchronous
// operation. Resumes in the frame the callback runs (at once if it runs inside `starter`) and yields
// its arguments: nothing, the one value, or a tuple. A callback arriving after the sequence ended is
// harmless.
template <class... Args>
class WaitCompletion {
public:
    using Callback = std::function<void(Args...)>;
    explicit WaitCompletion(std::function<void(Callback)> starter) : starter_(std::move(starter)) {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle h) {
        auto state = state_;
        starter_([state](Args... args) {
            if (state->values) return;  // a second delivery is ignored
            state->values.emplace(std::move(args)...);
        });
        if (state_->values) return false;
        h.promise().predicate = [state] { return state->values.has_value(); };
        h.promise().Wait(Sequence::WaitKind::Completion);
        return true;
    }
    auto await_resume() {
        if constexpr (sizeof...(Args) == 0) return;
        else if constexpr (sizeof...(Args) == 1) return std::move(std::get<0>(*state_->values));
        else return std::move(*state_->values);
    }

private:
    struct State { std::optional<std::tuple<std::decay_t<Args>...>> values; };
    std::function<void(Callback)> starter_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// The process's running sequences, stepped by Engine::Step.
class Sequences {
public:
    // Starts `sequence` on `owner` (any tracked object) and runs it to its first wait.
    static SequenceHandle Start(const class Tracked* owner, Sequence sequence);
    static void Stop(SequenceHandle handle);
    static void StopOwnedBy(const class Tracked* owner);
    static bool IsRunning(SequenceHandle handle);
    static std::size_t RunningCount();
    static void Tick();
    static void Clear();
};

} // namespace engine
