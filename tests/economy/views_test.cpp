// The economy's screens on the shipped layouts: every layout binds its class, the pseudo-money
// screen's texts at the edges of its threshold, and the ticker's lines.
#include "shell/view/ViewFixture.h"

#include "FakePorts.h"

#include "economy/controller/GameMgr.h"
#include "economy/ports/PlayArea.h"
#include "economy/record/UserInfo.h"
#include "economy/views/FalseMoneyView.h"
#include "economy/views/GoldWithdrawalView.h"
#include "economy/views/MoneyRecordView.h"
#include "economy/views/RedpackWithdrawalView.h"
#include "economy/views/WithdrawalLamp.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "shell/model/DataModelBase.h"
#include "shell/overlay/LampItem2.h"

#include <functional>
#include <map>

using namespace engine;

namespace {

// Wraps a view class in a function that hides its type, so different classes fit in one map. The
// call adds the component to the layout's root and returns the binder's report, where an empty
// string means that the binding succeeded.
template <class T> std::function<std::string(GameObject&)> binder() {
    return [](GameObject& root) { return Layouts::BindFields(*root.AddComponent<T>(), root); };
}

// Takes care of the state the screens share: the player's record, the data models, the installed
// services and the static GameMgr pointer. These outlive a single test, so TearDown clears them
// for whichever test runs next.
class EconomyViews : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        economy::UserInfo::ResetInstanceForTests();
        shell::DataModelManager::Instance().ResetForTests();
        // Added after the resets above, so the manager cannot start on a record or models from an
        // earlier test.
        gm = GameObject::Create("GameMgr")->AddComponent<economy::GameMgr>();
    }
    void TearDown() override {
        ViewTest::TearDown();
        engine::Services::Reset();
        economy::GameMgr::Instacne = nullptr;
        economy::UserInfo::ResetInstanceForTests();
        shell::DataModelManager::Instance().ResetForTests();
    }
    economy::GameMgr* gm = nullptr;
};

} // namespace

TEST_F(EconomyViews, EveryLayoutBindsItsClassWithShippedArt) {
    const std::map<std::string, std::function<std::string(GameObject&)>> classes = {
        {"RedpackWithdrawalPanel", binder<economy::RedpackWithdrawalView>()},
        {"RedPackWithdrawalItem", binder<economy::RedPackWithdrawalItem>()},
        {"GoldWithdrawalPanel", binder<economy::GoldWithdrawalView>()},
        {"GoldWithdrawalItem", binder<economy::GoldWithdrawalItem>()},
        {"MoneyRecordPanel", binder<economy::MoneyRecordView>()},
        {"MoneyRecordItem", binder<economy::MoneyRecordItem>()},
        {"WXTXPanel", binder<economy::WXTXView>()},
        {"FalseMoneyPanel", binder<economy::FalseMoneyView>()},
    };
    for (const auto& [name, bind] : classes) {
        GameObject* root = Layouts::Instantiate(name, ui->root.get());
        ASSERT_TRUE(root) << name;
        EXPECT_EQ(bind(*root), "") << name;
        std::vector<Image*> images;
        root->GetComponentsInChildren(images, true);
        for (auto* img : images) {
            if (img->sprite) {
                EXPECT_FALSE(img->sprite->placeholder) << name << ": " << img->sprite->key;
            }
        }
    }
}

TEST_F(EconomyViews, PseudoMoneyShowsWhatIsMissingToTheThreshold) {
    // With this flag off the screen does not stay open, as the end of the test shows, so the texts
    // are checked with it on.
    gm->dataConfig.has200 = true;
    struct Case {
        float held;
        const char* money;
        const char* left;
        float fill;
    } cases[] = {
        {199.99f, "<size=150>199.99</size>元", "仅差0.01元即可提现", 0.99995f},
        {0, "<size=150>0</size>元", "仅差200.00元即可提现", 0},
        {250, "<size=150>199.99</size>元", "仅差0.01元即可提现", 0.99995f}, // a stored balance above the cap
    };
    // The threshold is 200 and the shown balance stops at 199.99. A held 250 is therefore shown as
    // 199.99: 200 - 199.99 leaves 0.01, and the bar stands at 199.99 / 200 = 0.99995.
    for (const auto& c : cases) {
        economy::UserInfo::Instance().falseMoneyNum = c.held;
        auto* v = ui->Open<economy::FalseMoneyView>();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->tx_money->text, c.money) << c.held;
        EXPECT_EQ(v->tx_money_left->text, c.left) << c.held;
        EXPECT_NEAR(v->process->fillAmount, c.fill, 1e-4) << c.held;
        v->Close();
        Frames(1);
    }
    gm->dataConfig.has200 = false;
    ui->Open<economy::FalseMoneyView>();
    Frames(1);
    EXPECT_TRUE(ui->OpenViewNames().empty()) << "has200 off: the screen does not stay";
}

TEST_F(EconomyViews, TickerLinesMaskTheNameAndSayWhen) {
    economy::Record r;
    r.wechatName = "张三丰";
    r.price = 0.3;
    r.createAt = "1772676000000"; // 2026-03-05 10:00 at UTC+8
    ::setenv("TZ", "CST-8", 1);
    ::tzset();
    EXPECT_EQ(economy::LampLine(r, economy::LampContent::standard),
              (std::pair<std::string, std::string>{"张** 3月5日10时0分提现了", "0.3"}));
    r.createAt = "soon";
    EXPECT_EQ(economy::LampLine(r, economy::LampContent::standard).first, "张** 提现了") << "no time for a bad stamp";
    // This kind of line ignores the record's own price of 0.3 and shows 200. The number of days is
    // checked as a range, so the line is cut right after the marker text and stoi reads the digits
    // up to the first character that is not one.
    const auto [line, amount] = economy::LampLine(r, economy::LampContent::falseMoney);
    EXPECT_EQ(amount, "200");
    const int days = std::stoi(line.substr(line.find("玩游戏") + std::string("玩游戏").size()));
    EXPECT_GE(days, 7);
    EXPECT_LE(days, 14);

    // No records: the ticker shows nothing, ever.
    auto* v = ui->Open<economy::GoldWithdrawalView>();
    ASSERT_TRUE(v);
    // Twelve seconds at 60 frames a second, longer than the ten seconds between strips, so a strip
    // that came one interval late would be noticed too.
    Frames(60 * 12);
    EXPECT_EQ(v->gameObject()->FindChild("Lamp"), nullptr);
    // One record: a strip slides in from the right of the anchor.
    gm->otherRecordList.push_back(r);
    v->Close();
    Frames(1);
    v = ui->Open<economy::GoldWithdrawalView>();
    engine::Weak<GameObject> strip = v->gameObject()->FindChild("Lamp");
    ASSERT_TRUE(strip.get());
    const float start = strip->localPosition.x;
    EXPECT_NEAR(start, v->lamp->localPosition.x + 800, 1) << "from the right of the anchor";
    // 450 frames are 7.5 s, half of the 15 s run, so x should be halfway between start and -1500.
    Frames(60 * 15 / 2);
    EXPECT_NEAR(strip->localPosition.x, (start - 1500) / 2, 5) << "linearly to x -1500 in 15 s";
    // 16.5 s have now passed. The first strip ended at 15 s, while the second, started at 10 s, is
    // still moving, so the lookup by name finds a different object.
    Frames(60 * 9);
    EXPECT_EQ(strip.get(), nullptr) << "gone 15 s after its first frame";
    EXPECT_NE(v->gameObject()->FindChild("Lamp"), nullptr) << "the next one came 10 s after";
}

// The row's avatar is hidden until the record's picture arrives, shown then over the drawn one; a
// cached picture shows at once; a row gone before its picture is left alone.
TEST_F(EconomyViews, TheTickerRowShowsItsAvatarWhenItArrivesIfTheRowStillExists) {
    auto server = std::make_shared<FakeServer>();
    engine::Services::Install<economy::ServerLink>(server);
    economy::Record r;
    r.wechatName = "张三";
    r.price = 0.3;
    r.iconUrl = "https://a.invalid/1.png";
    gm->otherRecordList = {r};
    auto* v = ui->Open<economy::GoldWithdrawalView>();
    ASSERT_TRUE(v);
    auto icons = [&] {
        std::vector<GameObject*> out;
        // The node list can still hold entries for rows that are gone or being destroyed, so these
        // are filtered out and the list is collected afresh on every call.
        for (const auto& n : v->gameObject()->GetComponent<LayoutFields>()->nodes["lamp_icon"])
            if (n.get() && !n.get()->isDestroying()) out.push_back(n.get());
        return out;
    };
    ASSERT_EQ(icons().size(), 1u);
    GameObject* icon = icons()[0];
    GameObject* drawn = icon->parent()->FindChild("avatar");
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_TRUE(drawn->activeSelf());
    ASSERT_EQ(server->requests.fetched, std::vector<std::string>{r.iconUrl});

    const auto picture = Sprite::Create(std::make_shared<Texture2D>(56, 56), 100, {0.5f, 0.5f}, r.iconUrl);
    // The pending list is emptied before the callback runs. Requests made from inside the callback
    // would land in the new list, and the later check for one pending request does not count this
    // one.
    std::exchange(server->requests.pending, {}).front()(picture);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(icon->GetComponent<RawImage>()->texture, picture);
    EXPECT_FALSE(drawn->activeSelf()) << "the picture replaces the drawn face";

    // The two extra frames pass the ten-second mark. The first strip runs for 15 s, so both rows
    // exist at this point.
    Frames(60 * 10 + 2); // the next strip: the picture is cached
    ASSERT_EQ(icons().size(), 2u);
    EXPECT_TRUE(icons()[1]->activeSelf());
    EXPECT_EQ(server->requests.fetched.size(), 1u);

    // A picture still on its way when its row went.
    gm->otherRecordList[0].iconUrl = "https://a.invalid/2.png";
    // Brings the total to just over 20 s, when the third strip starts and asks for the new
    // address, which is not cached yet.
    Frames(60 * 10);
    ASSERT_EQ(server->requests.pending.size(), 1u);
    v->Close();
    Frames(1);
    // The answer arrives after the screen has closed, so it must not touch the row, yet the
    // picture is still cached. This sprite was created with the first address; the cache entry
    // goes by the address that was requested.
    std::exchange(server->requests.pending, {}).front()(picture);
    EXPECT_TRUE(gm->headDic.count("https://a.invalid/2.png")) << "kept for the next row";
}

namespace {

// The play area as the red-packet screen sees it: records the flag and the guide it asks for.
class RecordingPlay final : public economy::PlayArea {
public:
    bool uiModel = false;
    int guideStep = 0;
    GameObject* guideTarget = nullptr;
    std::function<void()> guideClosed;
    int closes = 0;
    void SetUIModel(bool on) override { uiModel = on; }
    int curLevel() const override { return 4; }
    bool IsBoardActive() const override { return false; }
    bool isGameEnding() const override { return false; }
    void EnterGarden() override {}
    void CheckGuidComb() override {}
    // Keeps the callback instead of running it, so the guide counts as open until CloseGuide is
    // called.
    bool ShowGuide(int step, GameObject* target, std::function<void()> closed) override {
        guideStep = step;
        guideTarget = target;
        guideClosed = std::move(closed);
        return true;
    }
    void CloseGuide() override {
        ++closes;
        // The callback is taken out before it runs, so a CloseGuide made from inside it, or a
        // second one later, cannot run it twice. The count goes up even when no callback is held.
        if (guideClosed) std::exchange(guideClosed, nullptr)();
    }
};

} // namespace

TEST_F(EconomyViews, TheGuideLiftsTheWithdrawButtonUntilItCloses) {
    auto play = std::make_shared<RecordingPlay>();
    engine::Services::Install<economy::PlayArea>(play);
    auto* v = ui->Open<economy::RedpackWithdrawalView>();
    ASSERT_TRUE(v);
    EXPECT_TRUE(play->uiModel) << "the board takes no taps under the screen";
    bool closedUI = false;
    v->onCloseUI = [&] { closedUI = true; };
    v->ShowGuid();
    EXPECT_EQ(play->guideStep, 0) << "one frame later";
    Frames(1);
    EXPECT_EQ(play->guideStep, 5);
    EXPECT_EQ(play->guideTarget, v->btn_tx->gameObject());
    auto* lifted = v->btn_tx->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_TRUE(lifted);
    EXPECT_TRUE(lifted->overrideSorting);
    EXPECT_EQ(lifted->sortingOrder, economy::RedpackWithdrawalView::kLiftedOrder);
    // The withdraw tap ends the guide (withdrawals are closed here: only the tip follows).
    v->btn_tx->Click();
    EXPECT_EQ(play->closes, 1);
    // CloseGuide runs the stored callback before returning, so the lift has to be undone by the
    // time Click returns, without waiting for a frame.
    EXPECT_FALSE(lifted->overrideSorting);
    v->Close();
    Frames(1);
    EXPECT_FALSE(play->uiModel);
    EXPECT_TRUE(closedUI);
    EXPECT_EQ(play->closes, 1) << "no guide left to close";
}
