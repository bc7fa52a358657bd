// The view manager: one live instance per class, reopening after a close, one network-wait view,
// and the data-model registry's single Init.
#include "shell/view/ViewFixture.h"

#include "engine/ui/Text.h"

#include <cmath>
#include "shell/model/DataModelBase.h"
#include "shell/overlay/WWWLoadingView.h"

using namespace engine;

namespace views_test {

namespace {

// Stand-ins for screens whose own layouts come later; the registry knows their class names.
struct LevelView : shell::VIewBase {
    static inline int opens = 0, closes = 0;
    Text* tx_limitNum = nullptr;
    void BindFields(FieldBinder& b) override { b.Bind("tx_limitNum", tx_limitNum); }
    void OnOpen() override { ++opens; }
    void OnClose() override { ++closes; }
};
struct MainView : shell::VIewBase {};
struct NotRegisteredView : shell::VIewBase {};

struct CountingModel : shell::DataModelBase {
    static inline int inits = 0;
    void Init() override { ++inits; }
};

const char* kLevelPanel = R"({"root": {"name": "LevelPanel", "children": [
  {"name": "limit", "field": "tx_limitNum", "components": [{"type": "Text", "text": "24"}]}]}})";

} // namespace

class Views : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        WriteLayout("LevelPanel", kLevelPanel);
        WriteLayout("MainPanel", R"({"root": {"name": "MainPanel"}})");
        LevelView::opens = LevelView::closes = 0;
    }
};

TEST_F(Views, OneLiveInstancePerClass) {
    LevelView* first = ui->Open<LevelView>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->tx_limitNum->text, "24");
    EXPECT_EQ(first->GetPreName(), "LevelView");
    EXPECT_EQ(first->gameObject()->parent(), ui->root.get());
    MainView* main = ui->Open<MainView>();
    EXPECT_EQ(ui->OpenViewNames(), (std::vector<std::string>{"MainView", "LevelView"}));
    // Opening again returns the same view, without OnOpen and without bringing it forward.
    EXPECT_EQ(ui->Open<LevelView>(), first);
    EXPECT_EQ(LevelView::opens, 1);
    EXPECT_EQ(ui->OpenViewNames().front(), "MainView");
    EXPECT_TRUE(main);
    EXPECT_EQ(ui->Open<NotRegisteredView>(), nullptr);
}

TEST_F(Views, ReopeningAfterCloseBuildsAFreshView) {
    Weak<LevelView> first = ui->Open<LevelView>();
    first->Close();
    EXPECT_EQ(LevelView::closes, 1);
    // Still there until the frame ends, but counted as gone.
    EXPECT_TRUE(first.Exists());
    EXPECT_TRUE(ui->OpenViewNames().empty());
    LevelView* second = ui->Open<LevelView>();
    EXPECT_NE(second, first.get());
    EXPECT_EQ(LevelView::opens, 2);
    Frames(1);
    EXPECT_FALSE(first.Exists());
    EXPECT_EQ(ui->Open<LevelView>(), second);

    ui->Close<LevelView>();
    Frames(1);
    EXPECT_EQ(LevelView::closes, 2);
    EXPECT_NE(ui->Open<LevelView>(), nullptr);
    EXPECT_EQ(LevelView::opens, 3);
}

TEST_F(Views, SceneLoadDropsViewsAndManager) {
    World::Get().RegisterScene("next", [] {});
    ui->Open<LevelView>();
    World::Get().LoadScene("next");
    Frames(1);
    EXPECT_EQ(shell::UIMgr::Instance(), nullptr);
    EXPECT_EQ(World::Get().objectCount(), 0u);
}

TEST_F(Views, OneNetworkWaitView) {
    shell::WWWLoadingView* a = ui->ShowWWWLoading();
    shell::WWWLoadingView* b = ui->ShowWWWLoading();
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    std::vector<shell::WWWLoadingView*> all;
    ui->root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 1u);
    ui->CloseWWWLoading();
    Frames(1);
    all.clear();
    ui->root->GetComponentsInChildren(all, true);
    EXPECT_TRUE(all.empty());
    EXPECT_NE(ui->ShowWWWLoading(), nullptr);
}

TEST_F(Views, NetworkWaitSpinnerAndSelfRemoval) {
    Weak<shell::WWWLoadingView> view = ui->ShowWWWLoading();
    ASSERT_TRUE(view->quan);
    EXPECT_FALSE(view->quan->activeSelf());
    Engine::Advance(2.9);
    EXPECT_FALSE(view->quan->activeSelf());
    Engine::Advance(0.2);
    EXPECT_TRUE(view->quan->activeSelf());
    // A turn every 0.5 s, linear: a tenth of a second is a fifth of a turn, wherever in the turn.
    for (int i = 0; i < 6; ++i) {
        const float before = view->quan->localRotation;
        Engine::Advance(0.1);
        const float turned = std::fmod(before - view->quan->localRotation + 359.0f, 359.0f);
        EXPECT_NEAR(turned, 359 / 5.0, 2) << i;
    }

    Engine::Advance(60 - 3.7 - 0.1);
    EXPECT_TRUE(view.Exists());
    Engine::Advance(0.2);
    EXPECT_FALSE(view.Exists());
    EXPECT_EQ(ui->wwwLoading.get(), nullptr);

    Weak<shell::WWWLoadingView> now = ui->ShowWWWLoading();
    now->ShowNow();
    EXPECT_TRUE(now->quan->activeSelf());
}

TEST(DataModels, InitOncePerProcess) {
    auto& mgr = shell::DataModelManager::Instance();
    // The registry outlives the test: start from none, and leave none behind.
    mgr.ResetForTests();
    CountingModel::inits = 0;
    CountingModel& a = mgr.GetDataModel<CountingModel>();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(&mgr.GetDataModel<CountingModel>(), &a);
    EXPECT_EQ(CountingModel::inits, 1);
    EXPECT_EQ(a.mgr, &mgr);
    mgr.ResetForTests();
}

} // namespace views_test
