/*
 * Checks when objects and components come to life, take their turns and go away, along with the
 * tree of parents and children they live in. Components append words to a shared log, the tests
 * step the world with Frames, and the log is then compared as a whole, so both the presence and
 * the order of callbacks count. Changes are often made from inside an update, because destruction
 * and scene loads wait for the end of the frame while activation works at once. Tests clear the
 * log after a warm-up frame to keep first-time starts out of the comparison.
 */
#include "EngineFixture.h"

#include "engine/core/Weak.h"

#include <functional>
#include <utility>

using engine::GameObject;
using engine::Vector3;
using engine::Weak;

using ObjectsTest = EngineTest;

TEST_F(ObjectsTest, LifecycleAndDestructionAtEndOfFrame) {
    GameObject* go = GameObject::Create("probe");
    go->AddComponent<Probe>(&log);
    // Awake runs inside AddComponent, before any frame. Start waits for the first frame and comes
    // just ahead of the first update.
    EXPECT_EQ(log, std::vector<std::string>{"awake"});
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "start", "update", "update"}));

    // The handle outlives its object and can still be asked about it, which the raw pointer go
    // cannot once the frame has ended.
    Weak<GameObject> weak(go);
    GameObject::Destroy(go);
    EXPECT_TRUE(weak.Exists()) << "destruction waits for the end of the frame";
    EXPECT_TRUE(go->isDestroying());
    Frames(1);
    EXPECT_FALSE(weak.Exists());
    EXPECT_EQ(log.back(), "destroy");
    EXPECT_EQ(engine::World::Get().objectCount(), 0u);
}

TEST_F(ObjectsTest, DestroyingAParentDestroysChildrenAndInvalidatesHandles) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    GameObject* grandchild = GameObject::Create("grandchild", child);
    // The probe sits two levels below the destroyed object, so its "destroy" entry shows that
    // destruction reaches the whole subtree and not just direct children.
    auto* probe = grandchild->AddComponent<Probe>(&log);
    Weak<GameObject> weakChild(child);
    Weak<Probe> weakProbe(probe);

    GameObject::Destroy(parent);
    Frames(1);
    EXPECT_FALSE(weakChild.Exists());
    EXPECT_FALSE(weakProbe.Exists());
    EXPECT_EQ(weakProbe.get(), nullptr);
    EXPECT_EQ(log.back(), "destroy");
}

TEST_F(ObjectsTest, InactiveObjectsAreNotUpdatedNorFound) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Probe>(&log);
    parent->SetActive(false);
    Frames(2);
    // Awake was logged on adding, while the parent was still active. Two frames under an inactive
    // parent add neither a start nor an update.
    EXPECT_EQ(log, std::vector<std::string>{"awake"});
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(GameObject::Find("child"), child);
    EXPECT_EQ(parent->FindChild("child"), child);
}

TEST_F(ObjectsTest, WorldPositionFollowsParentTransform) {
    GameObject* parent = GameObject::Create("parent");
    parent->localPosition = {10, 0, 0};
    parent->localRotation = 90;
    parent->localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("child", parent);
    child->localPosition = {1, 0, 0};
    // Scale applies first, then rotation, then the parent's position: (1, 0) doubles to (2, 0),
    // turns by 90 degrees to (0, 2) and moves to (10, 2).
    const Vector3 p = child->position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);

    // SetPosition takes a world position and must undo the parent's transform. World (0, 0) is
    // (-10, 0) from the parent, (0, 10) once turned back by 90 degrees, and (0, 5) after halving.
    child->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->position().x, 0, 1e-5);
    EXPECT_NEAR(child->position().y, 0, 1e-5);

    // Passing true keeps the world placement, so the child's own rotation and scale must take over
    // the 90 degrees and the factor 2 its parent supplied until now.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->position().x, 0, 1e-5);
    EXPECT_NEAR(child->rotation(), 90, 1e-5);
    EXPECT_NEAR(child->localScale.x, 2, 1e-5);
}

TEST_F(ObjectsTest, SiblingOrder) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("a", parent);
    GameObject* b = GameObject::Create("b", parent);
    GameObject* c = GameObject::Create("c", parent);
    // The order goes from a, b, c to b, c, a, and then to c, b, a once c is moved to the front.
    a->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(0), b);
    EXPECT_EQ(parent->GetChild(2), a);
    c->SetAsFirstSibling();
    EXPECT_EQ(c->GetSiblingIndex(), 0u);
}

TEST_F(ObjectsTest, SceneLoadKeepsOnlyPersistentObjects) {
    int built = 0;
    // Registering just stores the builder. It runs when the load is carried out, which is why
    // built is still 0 after LoadScene has returned true.
    engine::World::Get().RegisterScene("next", [&] {
        ++built;
        GameObject::Create("fresh");
    });
    GameObject* keeper = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keeper);
    Weak<GameObject> gone(GameObject::Create("old"));
    Weak<GameObject> kept(keeper);

    // An unknown scene name is reported by the return value and leaves the running scene in place.
    EXPECT_FALSE(engine::World::Get().LoadScene("missing"));
    ASSERT_TRUE(engine::World::Get().LoadScene("next"));
    EXPECT_EQ(built, 0) << "the load happens at the end of the frame";
    Frames(1);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(gone.Exists());
    EXPECT_TRUE(kept.Exists());
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    EXPECT_EQ(engine::World::Get().activeScene(), "next");
}

TEST_F(ObjectsTest, OnDestroyMayDestroyOtherObjects) {
    struct Chain : engine::Component {
        GameObject* other = nullptr;
        // This runs while the end-of-frame destruction is already under way, so the request for
        // the other object arrives in the middle of it. That object must still go in the same
        // frame, as the single Frames(1) below requires.
        void OnDestroy() override { GameObject::Destroy(other); }
    };
    GameObject* first = GameObject::Create("first");
    Weak<GameObject> second(GameObject::Create("second"));
    first->AddComponent<Chain>()->other = second.get();
    GameObject::Destroy(first);
    Frames(1);
    EXPECT_FALSE(second.Exists());
}

using ObjectsDeathTest = EngineTest;

TEST_F(ObjectsDeathTest, MovingAnObjectUnderItsOwnSubtreeIsAProgrammerError) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    GameObject* grandchild = GameObject::Create("grandchild", child);
    // A death test runs its statement in a child process, so the tree in this process stays as it
    // was and can be used for the valid move afterwards.
    EXPECT_DEATH(parent->SetParent(grandchild), "moved under itself or its own subtree");
    EXPECT_DEATH(parent->SetParent(parent), "moved under itself or its own subtree");
    grandchild->SetParent(parent);  // a move up the tree is fine
    EXPECT_EQ(grandchild->parent(), parent);
}

// A component whose updates are written down by name, with hooks run from Start and Update.
struct Script : engine::Component {
    // The log is borrowed and must outlive the component, which still writes to it from OnDestroy.
    Script(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    std::string name;
    std::vector<std::string>* log;
    // Both hooks may stay empty. The log entry is written before the hook runs, so whatever a hook
    // sets off appears after its owner's name.
    std::function<void()> onStart, onUpdate;
    void Start() override {
        log->push_back(name + ".start");
        if (onStart) onStart();
    }
    void Update() override {
        log->push_back(name);
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override { log->push_back(name + ".destroy"); }
};

using Log = std::vector<std::string>;

TEST_F(ObjectsTest, UpdatesKeepTheOrderComponentsWereAddedInAcrossDeactivation) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Script>("a", &log);
    b->AddComponent<Script>("b", &log);
    GameObject::Create("c", b)->AddComponent<Script>("c", &log);
    Frames(1);
    // Each component starts right before its own first update. There is no separate pass that
    // starts all of them first.
    EXPECT_EQ(log, (Log{"a.start", "a", "b.start", "b", "c.start", "c"}));
    log.clear();
    a->SetActive(false);
    b->SetActive(false);
    // Switching b off and on also takes c, its child, out and back. Neither may start again or
    // lose its place in the order.
    b->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"b", "c"}));
    log.clear();
    a->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"a", "b", "c"})) << "back in its place, started once";
}

// What a component does to an ancestor of another during its own update, and whether that other
// one still updates in the same frame: those added after it do when active by their turn; those
// added before it have had their turn.
TEST_F(ObjectsTest, AnAncestorSwitchedDuringAnUpdateCountsFromThatMoment) {
    struct Case {
        const char* what;
        // Decides whether leaf has its turn before or after actor, since turns follow the order in
        // which components were added.
        bool targetAddedFirst;
        bool startsActive;
        std::function<void(GameObject* root, GameObject* hidden)> act;
        Log frame;  // the second frame's log
    };
    const std::vector<Case> cases = {
        {"off", false, true, [](GameObject* r, GameObject*) { r->SetActive(false); }, {"actor"}},
        {"off and on", false, true, [](GameObject* r, GameObject*) { r->SetActive(false), r->SetActive(true); },
         {"actor", "leaf"}},
        {"on", false, false, [](GameObject* r, GameObject*) { r->SetActive(true); }, {"actor", "leaf.start", "leaf"}},
        {"on, added first", true, false, [](GameObject* r, GameObject*) { r->SetActive(true); }, {"actor"}},
        {"off and on, added first", true, true,
         [](GameObject* r, GameObject*) { r->SetActive(false), r->SetActive(true); }, {"leaf", "actor"}},
        {"moved under an inactive object", false, true,
         [](GameObject* r, GameObject* hidden) { r->GetChild(0)->SetParent(hidden); }, {"actor"}},
    };
    for (const auto& c : cases) {
        // A fresh world for each case, otherwise scripts from the case before would go on writing
        // to the same log.
        engine::Engine::Reset();
        log.clear();
        GameObject* hidden = GameObject::Create("hidden");
        hidden->SetActive(false);
        GameObject* root = GameObject::Create("root");
        GameObject* leaf = GameObject::Create("leaf", GameObject::Create("mid", root));
        GameObject* actorObject = GameObject::Create("actor");
        Script* actor = nullptr;
        if (c.targetAddedFirst) leaf->AddComponent<Script>("leaf", &log);
        actor = actorObject->AddComponent<Script>("actor", &log);
        if (!c.targetAddedFirst) leaf->AddComponent<Script>("leaf", &log);
        root->SetActive(c.startsActive);
        // Gets the first starts out of the way. A leaf that begins inactive does not start here,
        // so its "leaf.start" shows up in the measured frame if it is switched on before its turn.
        Frames(1);
        log.clear();
        bool once = true;
        actor->onUpdate = [&] {
            if (std::exchange(once, false)) c.act(root, hidden);
        };
        Frames(1);
        EXPECT_EQ(log, c.frame) << c.what;
        // Whatever the switching, an object's activity in the hierarchy must equal its own flag
        // combined with its parent's activity.
        EXPECT_EQ(leaf->activeInHierarchy(), leaf->activeSelf() && leaf->parent()->activeInHierarchy()) << c.what;
    }
}

TEST_F(ObjectsTest, ComponentsAddedDuringAnUpdateStartOnTheNextFrame) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* first = GameObject::Create("first")->AddComponent<Script>("first", &log);
    Frames(1);
    log.clear();
    bool once = true;
    first->onUpdate = [&] {
        // The hook runs on each update, so the flag limits the creation to one frame. Without it,
        // later frames would add more "late" and "unseen" objects.
        if (!std::exchange(once, false)) return;
        GameObject::Create("late")->AddComponent<Script>("late", &log);
        GameObject::Create("unseen", hidden)->AddComponent<Script>("unseen", &log);
        // Shown and hidden again within the update: its new component still waits.
        hidden->SetActive(true);
        hidden->SetActive(false);
    };
    Frames(1);
    EXPECT_EQ(log, (Log{"first"}));
    Frames(1);
    EXPECT_EQ(log, (Log{"first", "first", "late.start", "late"}));
    log.clear();
    hidden->SetActive(true);
    Frames(1);
    // Unseen was added while its parent was inactive, so its start is held back until hidden is
    // shown, two frames after it was created.
    EXPECT_EQ(log, (Log{"first", "late", "unseen.start", "unseen"}));
}

TEST_F(ObjectsTest, DestroyingDuringAnUpdateTakesEffectAtTheEndOfTheFrame) {
    auto* actor = GameObject::Create("actor")->AddComponent<Script>("actor", &log);
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Script>("victim", &log);
    auto* lone = GameObject::Create("lone")->AddComponent<Script>("lone", &log);
    GameObject* spare = GameObject::Create("spare");
    spare->AddComponent<Script>("spare", &log);
    Frames(1);
    log.clear();
    bool once = true;
    actor->onUpdate = [&] {
        if (!std::exchange(once, false)) return;
        GameObject::Destroy(victim);
        GameObject::Destroy(lone);
        // Asks for the component alone, as with lone above, so the object that carries it remains.
        // The victim and spare requests take whole objects.
        GameObject::Destroy(actor);
        // Destroyed while inactive: its component goes without another update.
        spare->SetActive(false);
        GameObject::Destroy(spare);
    };
    Frames(1);
    // Destroyed components go first, then objects, each in the order asked.
    EXPECT_EQ(log,
              (Log{"actor", "victim", "lone", "lone.destroy", "actor.destroy", "victim.destroy", "spare.destroy"}));
    log.clear();
    Frames(2);
    EXPECT_TRUE(log.empty());
    // The two left are the objects named "actor" and "lone".
    EXPECT_EQ(engine::World::Get().objectCount(), 2u) << "the objects of the destroyed components stay";
}

TEST_F(ObjectsTest, StartOnlyAndDisabledComponentsFollowTheRules) {
    // Overrides Start but not Update. It must still get its one start even though it has no
    // per-frame work.
    struct StartOnly : engine::Component {
        int* starts;
        explicit StartOnly(int* s) : starts(s) {}
        void Start() override { ++*starts; }
    };
    // Overrides nothing, yet must report itself active and enabled like any other component.
    struct Inert : engine::Component {};
    int starts = 0;
    GameObject* o = GameObject::Create("o");
    o->AddComponent<StartOnly>(&starts);
    auto* inert = o->AddComponent<Inert>();
    auto* probe = o->AddComponent<Probe>(&log);
    // Awake has already run on adding, so disabling holds back start and update but not that first
    // entry.
    probe->SetEnabled(false);
    o->SetActive(false);
    Frames(2);
    EXPECT_EQ(starts, 0);
    o->SetActive(true);
    Frames(3);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(inert->isActiveAndEnabled());
    EXPECT_FALSE(probe->isActiveAndEnabled());
    EXPECT_EQ(log, Log{"awake"}) << "a disabled component does not start";
    probe->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"awake", "start", "update"}));
}

TEST_F(ObjectsTest, RememberedLookupsFollowChangesToChildrenAndComponents) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    // Holds the path and remembers what it found. A rename, a reorder or a destruction has to make
    // it look again, since a stale answer could be a wrong or dead object.
    engine::ChildRef path("a/b");
    engine::ComponentRef<Probe> probe;
    EXPECT_EQ(path.Resolve(*root), b);
    b->SetName("x");
    EXPECT_EQ(path.Resolve(*root), nullptr);
    b->SetName("b");
    EXPECT_EQ(path.Resolve(*root), b);
    // Another "a" put first is the one a lookup by name finds.
    GameObject* other = GameObject::Create("a", root);
    GameObject* otherB = GameObject::Create("b", other);
    // Two children of root are now called "a". The first sibling wins, and the new one was added
    // last, so the answer does not change.
    EXPECT_EQ(path.Resolve(*root), b);
    other->SetAsFirstSibling();
    EXPECT_EQ(path.Resolve(*root), otherB);
    GameObject::Destroy(otherB);
    Frames(1);
    EXPECT_EQ(path.Resolve(*root), nullptr);
    // The path follows the first "a", which has lost its "b", and does not fall back to the second
    // "a" that still has one. The remembered lookup must agree with the direct one.
    EXPECT_EQ(path.Resolve(*root), root->FindChild("a/b"));

    // Finding nothing must not be remembered for good: the next Get has to see the component added
    // in between.
    EXPECT_EQ(probe.Get(*b), nullptr);
    auto* added = b->AddComponent<Probe>(&log);
    EXPECT_EQ(probe.Get(*b), added);
    GameObject::Destroy(added);
    EXPECT_EQ(probe.Get(*b), added) << "still there until the end of the frame";
    Frames(1);
    EXPECT_EQ(probe.Get(*b), nullptr);
}
