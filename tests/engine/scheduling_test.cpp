/*
 * Checks the frame in which deferred work runs: calls that a component schedules on itself under a
 * name, and jobs that another thread hands to the main queue. Each test queues callbacks that
 * write to its own locals, steps the engine with Frames and then reads those locals. A headless
 * frame lasts 1/60 s, so a delay converts directly into a frame number.
 */
#include "EngineFixture.h"

#include "engine/core/MainQueue.h"
#include "engine/core/Scheduler.h"

#include <thread>

using engine::GameObject;
using engine::Time;

namespace {
struct Host : engine::Component {};
}

using SchedulingTest = EngineTest;

TEST_F(SchedulingTest, DelayedAndRepeatingCallsRunOnTime) {
    Frames(1);
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::int64_t> once, repeat, immediate;
    host->Invoke("Once", [&] { once.push_back(Time::frameCount); }, 0.1f);
    host->InvokeRepeating("Tick", [&] { repeat.push_back(Time::frameCount); }, 0.0f, 0.25f);
    host->Invoke("Now", [&] { immediate.push_back(Time::frameCount); }, 0);
    Frames(40);
    EXPECT_EQ(once, std::vector<std::int64_t>{7});
    EXPECT_EQ(immediate, std::vector<std::int64_t>{2}) << "a delay of 0 runs on the next frame";
    // Due times follow the schedule, not the frame that ran the last call: 0, 0.25 and 0.5 s after
    // time 0. The first still waits for frame 2, the others fall on frames 16 and 31.
    EXPECT_EQ(repeat, (std::vector<std::int64_t>{2, 16, 31}));
    EXPECT_TRUE(host->IsInvoking("Tick"));
    EXPECT_FALSE(host->IsInvoking("Once"));
}

TEST_F(SchedulingTest, CancelByNameAndByOwnerDestruction) {
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    int a = 0, b = 0;
    host->Invoke("A", [&] { ++a; }, 0.1f);
    host->Invoke("A", [&] { ++a; }, 0.2f);
    host->InvokeRepeating("B", [&] { ++b; }, 0, 0);
    host->CancelInvoke("A");
    Frames(3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 3) << "an interval of 0 repeats every frame";
    GameObject::Destroy(host->gameObject());
    Frames(3);
    EXPECT_EQ(b, 4) << "calls stop once the owner is gone at the end of its last frame";
    EXPECT_EQ(engine::Scheduler::PendingCount(), 0u);
}

TEST_F(SchedulingTest, WorkPostedFromOtherThreadsRunsOnTheNextFrameInOrder) {
    std::vector<int> order;
    std::thread worker([&] {
        // The worker only posts; the pushes happen inside Frames on the test's thread, so order
        // needs no lock.
        for (int i = 0; i < 100; ++i) engine::MainQueue::Post([&order, i] { order.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    Frames(1);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}
