// The object pool: effects reused in return order, effects returning themselves after their time,
// elements returned twice, destroyed idle objects skipped, and recovery before a scene load.
#include "shell/asset/AssetFixture.h"
#include "board/pool/EffectLayer.h"
#include "board/pool/PoolGameObject.h"
#include "board/pool/PoolItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

using board::EffPoolItem;
using board::PoolElement;
using board::PoolGameObject;
using engine::GameObject;

namespace {

// Stands in for the game's element component. The pool calls OnReadyPushPool on a return, so
// readied shows how many returns reached the element, even those that added nothing to the idle
// list.
struct CountingElement : PoolElement {
    int readied = 0;
    void OnReadyPushPool() override { ++readied; }
};

class PoolTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // PullEleGo runs this hook on an object it creates, so it has to be set before a test
        // pulls its first element; the GetComponent<CountingElement> lookup below depends on it.
        PoolGameObject::onNewElement = [](GameObject* go) { go->AddComponent<CountingElement>(); };
        engine::Services::Reset();
        // LoadScene needs a registered name. The builder is empty, so the new scene brings no
        // objects of its own.
        engine::World::Get().RegisterScene("next", [] {});
    }
    void TearDown() override {
        // The hook is static and outlives the fixture, so leaving it set would add CountingElement
        // to elements made by later tests.
        PoolGameObject::onNewElement = nullptr;
        engine::Services::Reset();
        AssetTest::TearDown();
    }
    static PoolGameObject& pool() { return PoolGameObject::Instance(); }
};

} // namespace

TEST_F(PoolTest, EffectsTakenTwiceAreTwoObjectsAndComeBackInReturnOrder) {
    GameObject* a = pool().PullEffGo("SFX_Same_Ball", {1, 2, 0}, true);
    GameObject* b = pool().PullEffGo("SFX_Same_Ball", {3, 4, 0}, true);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "SFX_Same_Ball");
    EXPECT_EQ(b->position(), (engine::Vector3{3, 4, 0}));
    EXPECT_EQ(a->parent(), pool().tempTran()); // no interface root published: the scene's pool

    // b goes back before a, so b must come out first: the idle list is a queue, not a stack.
    pool().PushEffGo(b);
    pool().PushEffGo(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), pool().gameObject());
    // Spoils the scale while the object is idle, to show that the next pull sets it back to one.
    a->localScale = {3, 3, 1};
    EXPECT_EQ(pool().PullEffGo("SFX_Same_Ball", {0, 0, 0}, true), b);
    GameObject* again = pool().PullEffGo("SFX_Same_Ball", {5, 5, 0}, true);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->localScale, engine::Vector3::one());
    EXPECT_EQ(a->position(), (engine::Vector3{5, 5, 0}));
}

TEST_F(PoolTest, EffectsWithAPoolItemReturnThemselvesAfterTheirTime) {
    GameObject* go = pool().PullEffGo("SFX_Compound", {0, 0, 0}, true);
    ASSERT_TRUE(go);
    auto* item = go->GetComponent<EffPoolItem>();
    ASSERT_TRUE(item);
    EXPECT_FLOAT_EQ(item->inPoolTime, 0.8f);
    engine::Engine::Advance(0.7);
    EXPECT_TRUE(go->activeSelf());
    // 0.7 + 0.2 = 0.9 s in total, past the 0.8 s of inPoolTime, so the item has returned its
    // object by now.
    engine::Engine::Advance(0.2);
    EXPECT_FALSE(go->activeSelf());
    ASSERT_EQ(pool().eff_Dic["SFX_Compound"].size(), 1u);

    // Shown again: the timer starts over from the new show.
    EXPECT_EQ(pool().PullEffGo("SFX_Compound", {0, 0, 0}, true), go);
    engine::Engine::Advance(0.5);
    EXPECT_TRUE(go->activeSelf());
    // Returned early by its taker: the timer that follows must not list it a second time.
    pool().PushEffGo(go);
    // 0.5 + 1.0 = 1.5 s since the second show, so the 0.8 s mark falls after the manual return.
    engine::Engine::Advance(1.0);
    EXPECT_EQ(pool().eff_Dic["SFX_Compound"].size(), 1u);
    EXPECT_EQ(pool().PullEffGo("SFX_Compound", {0, 0, 0}, true), go);
    // The single idle entry was just taken, so this pull has to create an object. A duplicate
    // entry would hand go to two takers at once.
    EXPECT_NE(pool().PullEffGo("SFX_Compound", {0, 0, 0}, true), go);

    // Effects without a pool item stay out until returned.
    GameObject* line = pool().PullEffGo("Same_Ball_Line", {0, 0, 0}, true);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetComponent<EffPoolItem>(), nullptr);
    engine::Engine::Advance(3);
    EXPECT_TRUE(line->activeSelf());
}

TEST_F(PoolTest, MissingEffectIsNoneAndUiRootIsUsedWhenPublished) {
    EXPECT_EQ(pool().PullEffGo("SFX_Nothing", {0, 0, 0}, true), nullptr);
    GameObject* ui = GameObject::Create("UIRoot");
    // Keeps a plain pointer to the root without owning it; the object itself belongs to the world.
    struct FixedLayer final : board::EffectLayer {
        GameObject* root;
        explicit FixedLayer(GameObject* r) : root(r) {}
        GameObject* EffectRoot() override { return root; }
    };
    engine::Services::Emplace<board::EffectLayer, FixedLayer>(ui);
    GameObject* go = pool().PullEffGo("SFX_Hammer", {0, 1, 0}, true);
    ASSERT_TRUE(go);
    EXPECT_EQ(go->parent(), ui);
    // With false as the last argument the effect goes under the scene's pool, even though an
    // interface root is published.
    EXPECT_EQ(pool().PullEffGo("SFX_Hammer", {0, 0, 0}, false)->parent(), pool().tempTran());
}

TEST_F(PoolTest, AnElementReturnedTwiceIsListedOnceButCountedTwice) {
    GameObject* go = pool().PullEleGo();
    ASSERT_TRUE(go);
    EXPECT_EQ(go->parent(), pool().tempTran());
    EXPECT_TRUE(go->FindChild("ele"));
    auto* ele = go->GetComponent<CountingElement>();
    ASSERT_TRUE(ele);
    EXPECT_EQ(pool().activeEleList.size(), 1u);
    // A one-second move still running at the return, so that the ActiveCount check below proves
    // the return stops it.
    engine::Tweens::Move(go, {5, 5, 0}, 1);

    pool().PushEleGo(ele);
    pool().PushEleGo(ele);
    EXPECT_EQ(pool().eleList.size(), 1u);
    EXPECT_EQ(ele->recoveryTimes, 2);
    EXPECT_EQ(ele->readied, 2);
    EXPECT_TRUE(pool().activeEleList.empty());
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0u);

    go->localScale = {2, 2, 1};
    EXPECT_EQ(pool().PullEleGo(), go); // reused, and not listed as created again
    EXPECT_EQ(go->localScale, engine::Vector3::one());
    EXPECT_TRUE(pool().activeEleList.empty());
}

TEST_F(PoolTest, RecoveryReturnsElementsAndSceneLoadsDropWhatWentWithTheScene) {
    GameObject* a = pool().PullEleGo();
    GameObject* b = pool().PullEleGo();
    GameObject* eff = pool().PullEffGo("SFX_Same_Ball", {0, 0, 0}, true);
    pool().PushEffGo(eff);
    GameObject* shown = pool().PullEffGo("SFX_Same_Ball", {0, 0, 0}, true);
    ASSERT_EQ(shown, eff);
    // a is still in activeEleList when it dies, so RecoveryAllEle meets a dead entry and must pass
    // over it, leaving b alone in eleList.
    GameObject::Destroy(a); // gone with its cell before the level ends
    Frames(1);

    pool().RecoveryAllEle();
    EXPECT_TRUE(pool().activeEleList.empty());
    ASSERT_EQ(pool().eleList.size(), 1u);
    EXPECT_EQ(pool().eleList.front().get(), b);

    // The shown effect and "TempPool" go with the scene; idle objects stay with the pool.
    GameObject* oldTemp = pool().tempTran();
    engine::World::Get().LoadScene("next");
    Frames(1);
    EXPECT_TRUE(pool().eleList.front().get() == b);
    EXPECT_NE(pool().tempTran(), oldTemp);
    EXPECT_EQ(pool().PullEleGo(), b);
    // The only SFX_Same_Ball was on show during the load and its idle list was empty, so this pull
    // has to build a new object and find it a parent in the new scene.
    GameObject* fresh = pool().PullEffGo("SFX_Same_Ball", {0, 0, 0}, true);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh->parent(), nullptr);
}

TEST_F(PoolTest, DestroyedIdleObjectsAreSkipped) {
    GameObject* a = pool().PullEffGo("SFX_Same_Ball", {0, 0, 0}, true);
    GameObject* b = pool().PullEffGo("SFX_Same_Ball", {0, 0, 0}, true);
    pool().PushEffGo(a);
    pool().PushEffGo(b);
    // a was returned first and heads the queue, so the pull meets the dead entry before it reaches
    // b. The empty list at the end shows that the entry was dropped, not left behind.
    GameObject::Destroy(a);
    Frames(1);
    EXPECT_EQ(pool().PullEffGo("SFX_Same_Ball", {0, 0, 0}, true), b);
    EXPECT_TRUE(pool().eff_Dic["SFX_Same_Ball"].empty());
}
