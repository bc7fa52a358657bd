#include "EngineFixture.h"

#include "engine/core/Weak.h"

using engine::GameObject;
using engine::Vector3;
using engine::Weak;

using ObjectsTest = EngineTest;

TEST_F(ObjectsTest, LifecycleAndDestructionAtEndOfFrame) {
    GameObject* go = GameObject::Create("probe");
    go->AddComponent<Probe>(&log);
    EXPECT_EQ(log, std::vector<std::string>{"awake"});
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "start", "update", "update"}));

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
    const Vector3 p = child->position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);

    child->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->position().x, 0, 1e-5);
    EXPECT_NEAR(child->position().y, 0, 1e-5);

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
    a->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(0), b);
    EXPECT_EQ(parent->GetChild(2), a);
    c->SetAsFirstSibling();
    EXPECT_EQ(c->GetSiblingIndex(), 0u);
}

TEST_F(ObjectsTest, SceneLoadKeepsOnlyPersistentObjects) {
    int built = 0;
    engine::World::Get().RegisterScene("next", [&] {
        ++built;
        GameObject::Create("fresh");
    });
    GameObject* keeper = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keeper);
    Weak<GameObject> gone(GameObject::Create("old"));
    Weak<GameObject> kept(keeper);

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
    EXPECT_DEATH(parent->SetParent(grandchild), "moved under itself or its own subtree");
    EXPECT_DEATH(parent->SetParent(parent), "moved under itself or its own subtree");
    grandchild->SetParent(parent);  // a move up the tree is fine
    EXPECT_EQ(grandchild->parent(), parent);
}
