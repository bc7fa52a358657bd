/*
 * Checks tweens by stepping a known number of frames and reading the animated value. A tween gains
 * 1/60 s per frame, so 0.5 s takes thirty frames, counted from the first frame after its creation.
 * Most tests use a linear ease, which makes the value at a given frame simple arithmetic. The rest
 * covers loops, killing, destroyed targets and the ease curves by themselves.
 */
#include "EngineFixture.h"

#include "engine/tween/Tween.h"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Time;
using engine::Tweens;

using TweensTest = EngineTest;

TEST_F(TweensTest, MoveByDurationEndsExactlyOnTimeAndCallsItsCompletion) {
    Frames(1);
    GameObject* go = GameObject::Create("mover");
    std::int64_t completedAt = 0;
    Tweens::Move(go, {3, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { completedAt = Time::frameCount; });
    Frames(15);
    EXPECT_NEAR(go->position().x, 1.5f, 1e-4) << "half way after half the time";
    Frames(15);
    // Created in frame 1 and advanced by thirty frames, so it completes in frame 31.
    EXPECT_EQ(completedAt, 31);
    EXPECT_FLOAT_EQ(go->position().x, 3);
}

TEST_F(TweensTest, DelayAndStartValueCapturedWhenTheTweenStarts) {
    GameObject* go = GameObject::Create("mover");
    Tweens::LocalMoveY(go, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(10);
    go->localPosition.y = 5;  // moved by someone else before the tween starts
    Frames(20);
    EXPECT_FLOAT_EQ(go->localPosition.y, 5);
    Frames(15);
    // Half of the way from 5 to 10. Had the start value been taken at creation, when y was 0, this
    // would read 5.
    EXPECT_NEAR(go->localPosition.y, 7.5f, 1e-3);
}

TEST_F(TweensTest, SpeedBasedMoveTakesDistanceOverSpeed) {
    GameObject* go = GameObject::Create("mover");
    bool done = false;
    Tweens::MoveBySpeed(go, {0, -4, 0}, 8).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Frames(29);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done) << "4 units at 8 per second: 0.5 s";
    EXPECT_FLOAT_EQ(go->position().y, -4);
}

TEST_F(TweensTest, LoopsScaleRotationAndFloat) {
    GameObject* go = GameObject::Create("pulse");
    float fill = 0;
    int completions = 0;
    Tweens::Scale(go, 2.0f, 0.25f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tweens::Rotate(go, 90, 0.5f).SetEase(Ease::InOutQuad);
    Tweens::Float(go, [&] { return fill; }, [&](float v) { fill = v; }, 1, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(go->localScale.x, 2, 1e-4) << "end of the first (forward) loop";
    // Sixteen frames make 31 in all, one more than the 0.5 s that both scale loops, the rotation
    // and the float need.
    Frames(16);
    EXPECT_FLOAT_EQ(go->localScale.x, 1) << "a yoyo of two loops ends where it began";
    // Completion is reported once for the whole tween, not once per loop.
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(go->localRotation, 90);
    EXPECT_FLOAT_EQ(fill, 1);
}

TEST_F(TweensTest, KillStopsOrCompletesAnObjectsTweens) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    bool aDone = false, bDone = false;
    Tweens::LocalMoveX(a, 1, 1).OnComplete([&] { aDone = true; });
    Tweens::LocalMoveX(b, 1, 1).OnComplete([&] { bDone = true; });
    Frames(5);
    EXPECT_EQ(Tweens::Kill(a), 1);
    // With true the tween jumps to its end value and runs its completion; without it, as for a,
    // the object stays where it was.
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    // Longer than the 60 frames of a full tween, so one that had survived the kill would have
    // finished by now.
    Frames(70);
    EXPECT_FALSE(aDone);
    EXPECT_LT(a->localPosition.x, 1);
    EXPECT_TRUE(bDone);
    EXPECT_FLOAT_EQ(b->localPosition.x, 1);
}

TEST_F(TweensTest, DestroyingTheTargetEndsItsTweensSafely) {
    GameObject* go = GameObject::Create("gone");
    bool done = false;
    // -1 loops without end, so only the loss of the target can stop this tween.
    Tweens::Move(go, {1, 1, 0}, 0.2f).SetLoops(-1).OnComplete([&] { done = true; });
    Frames(2);
    GameObject::Destroy(go);
    Frames(30);
    EXPECT_FALSE(done);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
    // Relies on the enumerators being consecutive with InOutBounce last; one added after it would
    // go unchecked.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(engine::Evaluate(ease, 0), 0, 1e-5) << e;
        EXPECT_NEAR(engine::Evaluate(ease, 1), 1, 1e-5) << e;
    }
    EXPECT_LT(engine::Evaluate(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(engine::Evaluate(Ease::OutQuad, 0.5f), 0.5f);
    // The Back curve overshoots its target before settling, so values above 1 are expected and
    // must not be clamped.
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.8f), 1.0f);
}
