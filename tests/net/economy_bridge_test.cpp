// The request layer as the economy's server link, against the real game server: the login answer
// lands in the controller and the player record, the controller's credits, withdrawal and upload
// go through the real messages, the money model fetches its tiers, the ticker fills, and the level
// loader downloads a block and keeps it.
#include "net/BridgeFixture.h"

#include "config/level/LevelLoader.h"
#include "config/table/LocalModelManager.h"
#include "engine/storage/Paths.h"
#include "net/LevelSource.h"
#include "shell/model/DataModelBase.h"

#include <filesystem>

using namespace net;

TEST_F(EconomyBridgeTest, LoginCreditsWithdrawalUploadTiersTickerAndLevels) {
    economy::UserInfo& user = economy::UserInfo::Instance();
    ASSERT_TRUE(Call([&](auto done) { gm->Login(done); }));
    EXPECT_FALSE(user.uid.empty());
    ASSERT_NE(gm->user_server, nullptr);
    EXPECT_EQ(user.curLevelID, gm->user_server->curLevelID);
    EXPECT_FALSE(WWWMgr::SessionToken().empty());

    // Level pass through the controller: gold and the next level come from the server.
    ASSERT_TRUE(Call([&](auto done) { gm->AddGold(9, done); }));
    EXPECT_GT(user.goldNum, 0);
    EXPECT_EQ(user.curLevelID, 2);
    EXPECT_EQ(gm->addGoldNum, user.goldNum);
    // The same controller refuses a second gold credit while one is in flight.
    std::optional<bool> first, second;
    gm->AddGold(9, [&](bool ok) { first = ok; });
    gm->AddGold(9, [&](bool ok) { second = ok; });
    EXPECT_EQ(second, false);
    ASSERT_TRUE(Pump([&] { return first.has_value(); }));

    // New-player red packet, then the first red-packet tier.
    ASSERT_TRUE(Call([&](auto done) { gm->AddRedpack(1, done, 0, 2); }));
    const int coupons = user.redPackageNum;
    EXPECT_GT(coupons, 0);
    ASSERT_TRUE(Call([&](auto done) { gm->Withdrawarl(1, 1, done); }));
    EXPECT_LT(user.redPackageNum, coupons);
    ASSERT_EQ(gm->moneyRecordList.size(), 1u);
    EXPECT_EQ(gm->moneyRecordList[0].typeId, 1);

    // Upload of a changed client-kept field: the server copy follows once the save is confirmed.
    user.orderTotalCount = 4;
    gm->CheckUserDataLocalAndServer();
    ASSERT_TRUE(Pump([&] { return gm->user_server && gm->user_server->orderTotalCount == 4; }));

    auto& money = shell::DataModelManager::Instance().GetDataModel<economy::MoneyDM>();
    ASSERT_TRUE(Call([&](auto done) { money.RequestConfig(done); }));
    ASSERT_NE(money.goldConifgs(), nullptr);
    EXPECT_FALSE(money.goldConifgs()->empty());

    ASSERT_TRUE(Call([&](auto done) { gm->RequestLamp(done); }));
    EXPECT_FALSE(gm->otherRecordList.empty());

    config::LevelSources sources;
    sources.server = MakeLevelServerSource();
    sources.persistentFolder = engine::Paths::PersistentDataPath();
    // A downloaded block is checked against the catalogue before it is saved.
    sources.elements = [] {
        std::vector<const config::ElementInfo_General*> rows;
        auto& tables = shell::DataModelManager::Instance().localModelMgr();
        for (const auto& row : tables.GetElementInfo_GeneralModelInstance().GetAllElements()) rows.push_back(row.get());
        return rows;
    };
    config::LevelLoader loader(sources);
    ASSERT_TRUE(Call([&](auto done) { loader.LoadLvlJson(21, done); }));
    EXPECT_NE(loader.Find(21), nullptr);
    EXPECT_TRUE(std::filesystem::exists(sources.persistentFolder / (config::BlockKeyOfLevel(21) + ".json")));
}

TEST_F(EconomyBridgeTest, OfflineCreditsFailAtOnceAndChangeNothing) {
    engine::Reachability::SetReachable(false);
    std::optional<bool> gold, cash;
    gm->AddGold(9, [&](bool ok) { gold = ok; });
    gm->Withdrawarl(1, 1, [&](bool ok) { cash = ok; });
    engine::Reachability::SetReachable(true);
    EXPECT_EQ(gold, false);
    EXPECT_EQ(cash, false);
    EXPECT_EQ(economy::UserInfo::Instance().goldNum, 0);
    EXPECT_FALSE(gm->www_gold.has_value());
}
