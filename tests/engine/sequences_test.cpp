/*
 * Checks how coroutines advance with the engine's frames. Each test starts a sequence on a
 * component, where it runs at once up to its first wait, and then steps frames that resume it when
 * the wait is over. The coroutines report through pointers or references to the test's locals, so
 * those locals have to outlive the sequence. The tests cover how long waits last, how a sequence
 * ends with its owner, how a child hands its end or its exception to the parent, and how callbacks
 * are turned into awaited values.
 */
#include "EngineFixture.h"

#include "engine/core/Sequence.h"

#include <stdexcept>

using engine::GameObject;
using engine::Sequence;
using engine::Time;
using engine::WaitCompletion;
using engine::WaitFrame;
using engine::WaitSeconds;
using engine::WaitUntil;

namespace {

struct SequenceHost : engine::Component {};

SequenceHost* MakeHost() { return GameObject::Create("host")->AddComponent<SequenceHost>(); }

// Frame numbers at which the sequence passed each point.
Sequence Timeline(std::vector<std::int64_t>* marks) {
    marks->push_back(Time::frameCount);
    co_await WaitSeconds{0.1f};
    marks->push_back(Time::frameCount);
    co_await WaitFrame{};
    marks->push_back(Time::frameCount);
    co_await WaitSeconds{0.5f};
    marks->push_back(Time::frameCount);
}

// Makes the destruction of a coroutine's locals visible from outside: the bool turns true only
// when the coroutine frame holding this object is torn down.
struct Flag {
    bool* set;
    ~Flag() { *set = true; }
};

Sequence Forever(bool* destroyedLocals, int* ticks) {
    Flag flag{destroyedLocals};
    for (;;) {
        ++*ticks;
        co_await WaitFrame{};
    }
}

Sequence Child(std::vector<std::string>* log, bool fail) {
    log->push_back("child start");
    co_await WaitSeconds{0.05f};
    // Thrown after a wait, so the exception leaves a child that a later frame resumed, not the
    // call that started it. It has to surface at the parent's co_await, inside its try block.
    if (fail) throw std::runtime_error("child failed");
    log->push_back("child end");
}

Sequence Parent(std::vector<std::string>* log, bool fail) {
    log->push_back("parent start");
    try {
        co_await Child(log, fail);
        log->push_back("parent after child");
    } catch (const std::exception& e) {
        log->push_back(std::string("caught ") + e.what());
    }
}

} // namespace

using SequencesTest = EngineTest;

TEST_F(SequencesTest, WaitsLastWholeFramesOfHeadlessTime) {
    Frames(1);  // frame 1 begins at time 0
    std::vector<std::int64_t> marks;
    MakeHost()->StartCoroutine(Timeline(&marks));
    Frames(60);
    // 0.1 s is six frames of 1/60 s; a frame wait is the next frame; 0.5 s is thirty frames.
    EXPECT_EQ(marks, (std::vector<std::int64_t>{1, 7, 8, 38}));
}

TEST_F(SequencesTest, StopsWithItsOwnerAndRunsDestructorsOfItsLocals) {
    bool destroyed = false;
    int ticks = 0;
    SequenceHost* host = MakeHost();
    host->StartCoroutine(Forever(&destroyed, &ticks));
    Frames(3);
    // One tick at once in StartCoroutine, then one in each of the three frames.
    EXPECT_EQ(ticks, 4);
    GameObject::Destroy(host->gameObject());
    Frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(engine::Sequences::RunningCount(), 0u);
    Frames(3);
    EXPECT_EQ(ticks, 5) << "the owner's last frame still ran its sequences";
}

TEST_F(SequencesTest, StopAllCoroutinesFromInsideASequence) {
    struct Self : engine::Component {
        int after = 0;
        Sequence Run() {
            co_await WaitFrame{};
            // Called while this very sequence is executing. C++ doesn't allow a coroutine to be
            // destroyed unless it is suspended, so the stop has to cope with a running one; after
            // would count a resume that came later.
            StopAllCoroutines();
            co_await WaitFrame{};
            ++after;
        }
    };
    auto* self = GameObject::Create("self")->AddComponent<Self>();
    self->StartCoroutine(self->Run());
    Frames(5);
    EXPECT_EQ(self->after, 0);
    EXPECT_EQ(engine::Sequences::RunningCount(), 0u);
}

TEST_F(SequencesTest, AwaitingAChildResumesTheParentWhenItEnds) {
    std::vector<std::string> log;
    MakeHost()->StartCoroutine(Parent(&log, false));
    // No frame has passed yet: awaiting the child runs it straight away to its own first wait.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
}

TEST_F(SequencesTest, AChildsFailureReachesTheParent) {
    std::vector<std::string> log;
    MakeHost()->StartCoroutine(Parent(&log, true));
    Frames(10);
    EXPECT_EQ(log.back(), "caught child failed");
    EXPECT_EQ(engine::Sequences::RunningCount(), 0u);
}

TEST_F(SequencesTest, WaitUntilAndCompletions) {
    bool gate = false;
    std::function<void(bool, std::string)> pending;
    std::vector<std::string> log;
    // A lambda coroutine reads its captures through the closure object, which is not copied into
    // the coroutine frame. The closure therefore needs a name and must live as long as the
    // sequence; calling a temporary lambda would leave the captures dangling.
    auto run = [&]() -> Sequence {
        co_await WaitUntil{[&] { return gate; }};
        log.push_back("gate");
        auto [ok, text] = co_await WaitCompletion<bool, std::string>([&](auto done) { pending = done; });
        log.push_back(std::string(ok ? "ok " : "failed ") + text);
        int now = co_await WaitCompletion<int>([](auto done) { done(7); });  // delivered at once
        log.push_back("sync " + std::to_string(now));
    };
    MakeHost()->StartCoroutine(run());
    Frames(3);
    EXPECT_TRUE(log.empty());
    gate = true;
    Frames(1);
    ASSERT_EQ(log, std::vector<std::string>{"gate"});
    Frames(2);
    pending(true, "answer");
    // The first delivery settles the wait, so this one must change neither ok nor text.
    pending(false, "ignored second delivery");
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"gate", "ok answer", "sync 7"}));
}

TEST_F(SequencesTest, ACompletionArrivingAfterTheSequenceEndedIsHarmless) {
    std::function<void(int)> pending;
    SequenceHost* host = MakeHost();
    auto run = [&]() -> Sequence { co_await WaitCompletion<int>([&](auto done) { pending = done; }); };
    host->StartCoroutine(run());
    GameObject::Destroy(host->gameObject());
    Frames(2);
    pending(1);  // must not touch the freed frame (ASan would tell)
    Frames(1);
}
