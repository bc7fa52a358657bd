// The identity-number check, and the account screens' and login panel's shipped layouts: each
// builds, binds its class and draws only catalogued art; the notices' texts are shipped.
#include "shell/view/ViewFixture.h"

#include "account/IDCardVertifyUtils.h"
#include "account/IDView.h"
#include "account/NoticeViews.h"
#include "account/Pages.h"
#include "account/PersonalCenterView.h"
#include "economy/controller/GameMgr.h"
#include "economy/record/UserInfo.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "shell/asset/ResMgr.h"
#include "shell/login/LoginPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using account::IDCardVertifyUtils;

// Valid ids stand beside the same first 17 digits with a wrong last character, so a failure there
// points at the check character. The remaining cases break the length or put a letter where a
// digit belongs.
TEST(IDCardVertifyUtils, FormAndCheckCharacter) {
    const struct {
        const char* id;
        bool valid;
    } cases[] = {
        {"000000000000000000", false}, // sum 0 wants 1
        {"000000000000000001", true},
        {"100000000000000005", true}, // sum 7 wants 12 - 7
        {"100000000000000004", false},
        {"00000010000000000X", true}, // sum 2 wants X
        {"00000010000000000x", true},
        {"000000100000000002", false},
        {"00000000000000001", false},   // 17 characters
        {"0000000000000000011", false}, // 19 characters
        {"", false},
        {"00000000000000000A", false}, // a letter where a digit is due
        {"X00000000000000001", false}, // a letter among the first 17
        {"11010519491231002X", true},  // the standard's worked example
        {"110105194912310021", false},
    };
    // The quotes around the id keep the empty case visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(IDCardVertifyUtils::Verification(c.id), c.valid) << '"' << c.id << '"';
}

// Judge takes the weighted sum and the check character. Adding 22, twice 11, leaves the remainder
// alone but takes the sum past the table's 11 entries, so Judge has to reduce it itself: r = 3
// passes 25, which still wants '9'.
TEST(IDCardVertifyUtils, JudgeCoversEveryRemainder) {
    const char expected[] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
    for (int r = 0; r < 11; ++r) {
        EXPECT_TRUE(IDCardVertifyUtils::Judge(r + 22, expected[r])) << r;
        // The next entry in the table must be refused. The modulo wraps the last one round: at r =
        // 10, '2' is due and '1' is tried.
        EXPECT_FALSE(IDCardVertifyUtils::Judge(r + 22, expected[(r + 1) % 11])) << r;
    }
    EXPECT_TRUE(IDCardVertifyUtils::Judge(2, 'x'));
}

namespace {

// Hides the view class behind one signature, so that different classes fit in one map. The
// function adds T to the layout's root, binds its fields there and returns the binder's message,
// which the test wants empty.
template <class T> std::function<std::string(engine::GameObject&)> binder() {
    return [](engine::GameObject& root) { return engine::Layouts::BindFields(*root.AddComponent<T>(), root); };
}

} // namespace

class AccountLayouts : public ViewTest {};

TEST_F(AccountLayouts, EachBuildsBindsItsClassAndDrawsCataloguedArt) {
    const std::map<std::string, std::function<std::string(engine::GameObject&)>> layouts = {
        {"PrivatePanel", binder<account::PrivateView>()},
        {"ChenMiPanel", binder<account::ChenMiView>()},
        {"UpdatePanel", binder<account::UpdateView>()},
        {"IDPanel", binder<account::IDView>()},
        {"PersonalCenterPanel", binder<account::PersonalCenterView>()},
        {"LoginPanel", binder<shell::LoginPanel>()},
    };
    for (const auto& [name, bind] : layouts) {
        engine::GameObject* root = engine::Layouts::Instantiate(name, ui->root.get());
        ASSERT_TRUE(root) << name;
        EXPECT_EQ(bind(*root), "") << name;
        std::vector<engine::Image*> images;
        root->GetComponentsInChildren(images, true);
        for (auto* img : images)
            if (img->sprite) {
                // Images without a sprite are passed over; a sprite that is set must not be a
                // placeholder.
                EXPECT_FALSE(img->sprite->placeholder) << name << ": " << img->sprite->key;
            }
        // Cuts the 5 letters of "Panel" and adds "View", so "IDPanel" must be registered as
        // "IDView". LoginPanel is left out because its class keeps the Panel name.
        if (name != "LoginPanel") {
            EXPECT_EQ(ui->preDic.count(name.substr(0, name.size() - 5) + "View"), 1u) << name;
        }
    }
}

TEST_F(AccountLayouts, NoticeTextsAndPagesAreShipped) {
    for (const char* text : {"privacy_consent.txt", "chenmi.txt"})
        EXPECT_FALSE(account::PackagedText(text).empty()) << text;
    const std::string consent = account::PackagedText("privacy_consent.txt");
    // The words searched for mean device, progress, balance, withdrawal, advertising and deletion.
    // Rewording the consent without one of them fails the test.
    for (const char* said : {"设备", "进度", "余额", "提现", "广告", "删除"})
        EXPECT_NE(consent.find(said), std::string::npos) << "the consent says what it covers: " << said;
    // Only checks that the pages can be found; their content is not read.
    for (const char* page : {"Text/user_agreement.html", "Text/privacy_policy.html"})
        EXPECT_TRUE(engine::Resources::Resolve(page)) << page;
}

namespace {

// The shipped layouts with a settings store of their own.
class AccountScreens : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The process id in the name keeps test runs at the same time out of each other's
        // settings.
        dir_ = std::filesystem::temp_directory_path() / ("popgrove-account-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::Paths::SetDataDir(dir_);
        engine::Settings::Open(dir_ / "settings.db");
    }
    void TearDown() override {
        ViewTest::TearDown();
        // The store is closed before its folder is removed. With the error_code overload a failed
        // removal does not throw out of the teardown.
        engine::Settings::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
};

} // namespace

TEST_F(AccountScreens, SwitchesWriteTheirSettingAndMoveTheKnob) {
    auto* view = ui->Open<account::PersonalCenterView>();
    ASSERT_TRUE(view);
    // The knob's x tells the state: 50 is on, -50 is off.
    EXPECT_FLOAT_EQ(view->go_sound->localPosition.x, 50) << "on by default";
    view->btn_sound->Click();
    // Gives the knob time to reach its other side before its position is read.
    Frames(12);
    // The fallback 1 is the opposite of the expected 0, so a setting that was not written fails
    // the check. The later read of "Sound" uses 0 for the same reason.
    EXPECT_EQ(engine::Settings::GetInt("Sound", 1), 0);
    EXPECT_FLOAT_EQ(view->go_sound->localPosition.x, -50);
    EXPECT_FLOAT_EQ(view->go_music->localPosition.x, 50) << "the other switch stays";
    view->btn_sound->Click();
    Frames(12);
    EXPECT_EQ(engine::Settings::GetInt("Sound", 0), 1);
    EXPECT_FLOAT_EQ(view->go_sound->localPosition.x, 50);

    view->btn_music->Click();
    Frames(12);
    EXPECT_EQ(engine::Settings::GetInt("Music", 1), 0);
    view->Close();
    // Closing destroys the view at the end of the frame, so one frame has to pass before it is
    // opened again.
    Frames(1);
    auto* again = ui->Open<account::PersonalCenterView>();
    ASSERT_TRUE(again);
    EXPECT_FLOAT_EQ(again->go_music->localPosition.x, -50) << "a new opening reads the stored state";
    EXPECT_FALSE(again->btn_debug->gameObject()->activeSelf()) << "no advert configuration says openDebugPage 1";
}

TEST_F(AccountScreens, ResourcesReadyLateHoldTheSplashAndTheScene) {
    int loads = 0;
    // Stands in for the play scene and only counts how often it is loaded.
    engine::World::Get().RegisterScene("comb", [&loads] { ++loads; });
    auto& res = shell::ResMgr::Instance();
    auto* panel = engine::Layouts::InstantiateWith<shell::LoginPanel>(shell::LoginPanel::kLayout, ui->root.get());
    ASSERT_TRUE(panel);
    // The panel is destroyed during the test, so its life is watched through a weak reference; the
    // raw pointer is used only while this one is set.
    engine::Weak<shell::LoginPanel> alive(panel);
    Frames(30);             // the manager's own preloads run their course
    res.resLoadCompNum = 0; // as if they had not finished
    panel->StartGame();
    // 720 frames, or 12 s at 60 a second: long enough for the 10 s timer to have fired if it had
    // been started.
    Frames(60 * 12);
    ASSERT_TRUE(alive.get());
    EXPECT_EQ(std::string(panel->State()), "waitingResources");
    EXPECT_EQ(loads, 0) << "neither the splash nor the 10 s timer runs before the resources";
    res.resLoadCompNum = 2;
    res.CheckReady();
    // Both the end of the splash and the 10 s timer fall within these 1500 frames, so a count of 1
    // also rules out a second load.
    Frames(60 * 25); // the splash closes after its time; the 10 s timer passes too
    EXPECT_EQ(loads, 1) << "the play scene loads once";
    EXPECT_FALSE(alive.get()) << "the login panel went with its scene";
}

TEST_F(AccountScreens, TheAvatarIsTheControllersPictureAndTheNicknameAndUidShow) {
    auto* g = engine::GameObject::Create("GameMgr")->AddComponent<economy::GameMgr>();
    g->wxInfo.userInfo.iconUrl = "https://example.invalid/a.png";
    g->wxInfo.userInfo.nickName = "小明";
    economy::UserInfo::Instance().uid = "1234567";
    // Opened before the picture came: the drawn face, then the picture once the controller has it.
    auto* view = ui->Open<account::PersonalCenterView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->im_icon->sprite);
    EXPECT_EQ(view->im_icon->sprite->key, "ui_head_default");
    Frames(3);
    EXPECT_EQ(view->im_icon->sprite->key, "ui_head_default") << "nothing arrived, nothing changes";
    // Plays the arrival of the picture without a download: a 96 by 96 texture made in memory,
    // keyed with the user's icon address.
    g->head = engine::Sprite::Create(std::make_shared<engine::Texture2D>(96, 96), 100, {0.5f, 0.5f},
                                     g->wxInfo.userInfo.iconUrl);
    Frames(1);
    // Compares the sprite itself, not just its key, so the view has to show the controller's own
    // picture.
    EXPECT_EQ(view->im_icon->sprite, g->head);
    EXPECT_EQ(view->tx_wx_name->text, "小明");
    EXPECT_EQ(view->tx_wx_ID->text, "1234567");
    // Opened with the picture there: it shows at once.
    view->Close();
    Frames(1);
    view = ui->Open<account::PersonalCenterView>();
    ASSERT_TRUE(view);
    // No frame is run after this opening, so the picture must be set while the view opens and not
    // by a later update.
    EXPECT_EQ(view->im_icon->sprite, g->head);
}
