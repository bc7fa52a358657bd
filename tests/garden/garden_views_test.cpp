// The garden pop-ups and the milestone chest in process, over the economy's fakes and the shipped
// layouts: the day's watering limit, the order screen's reward text by orders sold, the sell
// refusal, and a milestone collected when its red-packet offer closes whatever it paid.
#include "economy/ControllerFixture.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "garden/FruitTreeViews.h"
#include "garden/GardenDM.h"
#include "garden/GardenView.h"
#include "shell/view/UIMgr.h"

namespace {

using garden::GardenDM;
using garden::GroundOrder;

class GardenViewsTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        engine::Screen::SetSize(540, 960);
        engine::AssetCatalogue::Get().Load();
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        ui = shell::UIMgr::CreateForScene(camera);
        Frames(1);
    }
    void TearDown() override {
        engine::AssetCatalogue::Get().Clear();
        ControllerTest::TearDown();
    }
    economy::UserInfo& user() { return economy::UserInfo::Instance(); }
    GardenDM& dm() { return shell::DataModelManager::Instance().GetDataModel<GardenDM>(); }

    shell::UIMgr* ui = nullptr;
};

TEST_F(GardenViewsTest, TwentyWateringsADayLeaveNoneAndTheNextIsRefused) {
    user().freeWater = 1;
    user().waterDayNum = 20;
    auto* view = ui->Open<garden::WaterView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->tx_leftNum->text, "0");
    EXPECT_FALSE(view->btn_free->gameObject()->activeSelf()) << "the free watering was used";
    EXPECT_TRUE(view->btn_ok->gameObject()->activeSelf());
    view->btn_ok->Click();
    EXPECT_EQ(links->views->tips, std::vector<std::string>{"今日已达上限！"});
    EXPECT_TRUE(links->adverts->videos.empty());
}

TEST_F(GardenViewsTest, TheOrderScreensRewardTextFollowsTheOrdersSold) {
    struct Case {
        int orderDayNum;
        bool done, waiting;
        const char* money;
    };
    // 5, 6, 8 and 10 orders sold today.
    for (const Case c : {Case{7, false, true, "0.3元"}, Case{8, false, true, "0.5元"}, Case{10, false, true, "0.5元"},
                         Case{10, true, false, "1元"}}) {
        SCOPED_TRACE(c.orderDayNum);
        dm().curGardenOrder() = garden::OrderDic{};
        dm().curGardenOrder().Set(2, GroundOrder{3, c.done ? 3 : 1});
        dm().nextGardenOrder() = garden::OrderDic{};
        if (c.waiting) dm().nextGardenOrder().Set(1, GroundOrder{2, 0});
        user().orderDayNum = c.orderDayNum;
        auto* view = ui->Open<garden::FruitTreeOrderView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->tx_money1->text, c.money);
        if (c.done) {
            EXPECT_EQ(view->tx_desc->text, "已完成所有订单，提交订单立即领取");
        } else {
            EXPECT_EQ(view->tx_desc->text, "再完成" + std::to_string(dm().GetRewardLeftOrder()) + "个订单，立即领取");
            view->btn_ok->Click();
            EXPECT_EQ(links->views->tips.back(), "需要完成所有的订单！");
            EXPECT_TRUE(links->credits->coins.empty());
        }
        ui->Close<garden::FruitTreeOrderView>();
        Frames(1);
    }
}

TEST_F(GardenViewsTest, AMilestoneIsCollectedWhenItsOfferClosesWhateverItPaid) {
    auto* view = ui->Open<garden::GardenView>();
    ASSERT_NE(view, nullptr);
    view->btn_reward->Click();
    EXPECT_EQ(links->views->tips, std::vector<std::string>{"未达成领取条件"});
    user().orderRewardDayDic.Set(3, false);
    view->RefreshReward();
    EXPECT_EQ(view->tx_reward_desc->text, "领取奖励");
    // No red-packet offer can open here: it counts as closed without a video.
    view->btn_reward->Click();
    EXPECT_TRUE(*user().orderRewardDayDic.Find(3));
    EXPECT_FALSE(gm->redpackMilestone.has_value());
    EXPECT_EQ(view->tx_reward_desc->text, "还差3笔订单可领取奖励");
}

} // namespace
