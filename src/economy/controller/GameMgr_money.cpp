// Credits, pseudo money, withdrawals and the start-up requests: the requests and when their answers
// are applied (ServerAnswers.h applies them).
#include "economy/controller/GameMgr.h"

#include "economy/controller/Links.h"
#include "economy/controller/ServerAnswers.h"
#include "economy/money/MoneyDM.h"
#include "shell/model/DataModelBase.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace economy {

namespace {
constexpr const char* kWithdrawalFailed = "提现失败，请稍后再试";
} // namespace

// Shared ending of AddGold and AddRedpack, run after the answer was applied, so balances are in
// place when `complete` runs. A failure reports false and shows no reward; a success reports true
// through `take`.
void GameMgr::creditAnswered(bool ok, bool gold, int index, bool showGetMoenyUI, Callback complete) {
    // The slot and the overlay go first, so that `complete` may start the next credit.
    (gold ? www_gold : www_redpack).reset();
    ViewOpener& views = links::Views();
    views.HideNetWait();
    if (!ok) {
        if (complete) complete(false);
        return;
    }
    // Captures `complete` by value because the reward screen receives this function and may keep
    // it beyond the current call.
    auto take = [complete] {
        if (complete) complete(true);
    };
    if (!gold) {
        views.ShowGetMoney(1, index, take);
    } else if (showGetMoenyUI) {
        views.ShowGetMoney(0, 2, take);
    } else {
        // This path opens no reward screen that could call `take`, so it is called directly.
        views.ShowMoneyEff(0);
        take();
    }
    // Reached only after a successful credit; it does nothing unless isUpdate is 1 or 2.
    CheckUpdate(nullptr);
}

void GameMgr::AddGold(int id, Callback complete, std::optional<int> other, bool showGetMoenyUI) {
    // While a gold credit is in flight a second one is refused at once with false and nothing is
    // sent. Red packets have their own slot, so one credit of each kind may run side by side.
    if (www_gold) {
        if (complete) complete(false);
        return;
    }
    AddCoinRequest request{id, std::nullopt};
    // Only kind 2 carries an extra value; without `other` its index is sent as 0.
    if (id == 2) request.json = engine::OrderedJson{{"index", other.value_or(0)}};
    links::Views().ShowNetWait();
    // Cleared before sending, so the amount of an earlier credit cannot be taken for this one's.
    addGoldNum = 0;
    // The slot is filled before AddCoin, because creditAnswered empties it; filled afterwards, an
    // answer delivered within the call would leave it occupied and block every later gold credit.
    www_gold = request;
    engine::Weak<GameMgr> self(this);
    links::Server().AddCoin(request, [self, showGetMoenyUI, complete](bool ok, const std::string& text) {
        auto* g = self.get();
        if (!g) return;
        // What is passed on is whether the answer was applied, not whether the transport
        // succeeded.
        const bool applied = ApplyCreditAnswer(*g, ok, text);
        g->creditAnswered(applied, true, 2, showGetMoenyUI, complete);
    });
}

void GameMgr::AddRedpack(int id, Callback complete, std::optional<int> other, int index) {
    if (www_redpack) {
        if (complete) complete(false);
        return;
    }
    AddCoinRequest request{id, std::nullopt};
    // The kind decides the extra member: "index", "num" or the details of the video just watched.
    // Other kinds, such as 2, are sent without one.
    switch (id) {
    case 1:
    case 3:
    case 7: request.json = engine::OrderedJson{{"index", other.value_or(0)}}; break;
    case 4:
    case 6: request.json = engine::OrderedJson{{"num", other.value_or(0)}}; break;
    case 5: {
        // Read when the credit is requested, so this must run before another video replaces the
        // last one; ClickRedpack_pf calls it straight from the video's reward callback.
        const RewardVideoInfo video = links::Adverts().LastRewardVideo();
        engine::OrderedJson extra = engine::OrderedJson::object();
        // JSON has no form for NaN or infinity, so such a value is sent as 0.
        extra["ecpm"] = std::isfinite(video.ecpm) ? video.ecpm : 0.0;
        extra["snowflakeId"] = video.snowflakeId;
        extra["codeId"] = video.codeId;
        extra["platform"] = video.platform;
        // Without a milestone the member is left out altogether.
        if (redpackMilestone) extra["milestone"] = *redpackMilestone;
        request.json = std::move(extra);
        break;
    }
    default: break;
    }
    links::Views().ShowNetWait();
    addRedpackNum = 0;
    www_redpack = request;
    engine::Weak<GameMgr> self(this);
    links::Server().AddCoin(request, [self, index, complete](bool ok, const std::string& text) {
        auto* g = self.get();
        if (!g) return;
        const bool applied = ApplyCreditAnswer(*g, ok, text);
        g->creditAnswered(applied, false, index, false, complete);
    });
}

void GameMgr::AddFalseMoney(float money) {
    // A NaN would slip past the cap below, since every comparison with it is false, and would then
    // be saved as the balance.
    if (!std::isfinite(money)) {
        spdlog::error("[economy] pseudo-money grant of {} ignored", money);
        return;
    }
    UserInfo& u = UserInfo::Instance();
    // Holds the amount granted, not the change after capping: a balance of 199.50 plus 1.00 is cut
    // from 200.50 to 199.99, while addFalseNum stays 1.00.
    addFalseNum = money;
    u.falseMoneyNum += money;
    u.getFalseMoneyTimes += 1;
    // Any balance above the cap (not only 200 and more) is brought down to it.
    if (u.falseMoneyNum > kFalseMoneyCap) u.falseMoneyNum = kFalseMoneyCap;
    u.SaveUserInfo(true);
    links::Views().ShowGetMoney(2, 1, nullptr);
}

void GameMgr::Withdrawarl(int type, int id, Callback complete) {
    if (www_withdrawal) {
        if (complete) complete(false);
        return;
    }
    WithdrawalRequest request{id, type, game_version};
    links::Views().ShowNetWait();
    www_withdrawal = request;
    engine::Weak<GameMgr> self(this);
    // The request is captured by value, so the answer is applied against exactly what was sent.
    links::Server().Withdraw(request, [self, request, complete](bool ok, const std::string& text) {
        auto* g = self.get();
        if (!g) return;
        ViewOpener& views = links::Views();
        const bool applied = ApplyWithdrawalAnswer(*g, request, ok, text);
        if (!applied) views.ShowTips(kWithdrawalFailed);
        // Released before `complete`, so that the callback may start the next withdrawal. The
        // update prompt comes after it, and only on success.
        g->www_withdrawal.reset();
        views.HideNetWait();
        if (complete) complete(applied);
        if (applied) g->CheckUpdate(nullptr);
    });
}

void GameMgr::OnWithdrawSuccess(int type, int id) {
    auto& money = shell::DataModelManager::Instance().GetDataModel<MoneyDM>();
    // Any type other than 0 is looked up among the red-packet prices; a price text of "5" is shown
    // as "5元".
    const std::string price = type != 0 ? money.GetPriceRedpack(id) : money.GetPriceGold(id);
    links::Views().ShowWithdrawSuccess(price + "元");
}

void GameMgr::Login(Callback done) {
    engine::Weak<GameMgr> self(this);
    links::Server().Login([self, done](bool ok, const std::string& text) {
        auto* g = self.get();
        // Unlike the credits, `done` is called even when the controller is gone, with false, so a
        // waiting start-up sequence still gets its result. The test of g must come first because
        // the answer is applied through it.
        const bool applied = g && ApplyLoginAnswer(*g, ok, text);
        if (done) done(applied);
    });
}

void GameMgr::RequestLamp(Callback done) {
    engine::Weak<GameMgr> self(this);
    links::Server().RequestLamp([self, done](bool ok, const std::string& text) {
        auto* g = self.get();
        const bool applied = g && ApplyLampAnswer(*g, ok, text);
        if (done) done(applied);
    });
}

void GameMgr::RequestSham(Callback done) {
    // No weak handle is needed here: the ladder goes to MoneyDM and the callback does not touch
    // the controller.
    links::Server().RequestSham([done](bool ok, const std::string& text) {
        const bool applied = ApplyShamAnswer(ok, text);
        if (done) done(applied);
    });
}

} // namespace economy
