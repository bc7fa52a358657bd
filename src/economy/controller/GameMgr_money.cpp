// Credits, pseudo money and withdrawals: the requests and the effects of their answers.
#include "economy/controller/GameMgr.h"

#include "economy/money/MoneyDM.h"
#include "economy/record/JsonRead.h"
#include "shell/event/EventMgr.h"
#include "shell/model/DataModelBase.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace economy {

namespace {

bool isGoldKind(int type) { return type == 2 || type == 8 || type == 9; }

// Runs `read`, logging instead of failing: a bad value in an answer never undoes what the server did.
template <class F>
void tolerant(const char* what, F&& read) {
    try {
        read();
    } catch (const std::exception& e) {
        spdlog::error("[economy] {}: {}", what, e.what());
    }
}

} // namespace

void GameMgr::copyUpdateFields(const engine::Json& data) {
    using namespace jsonread;
    tolerant("answer's canWithdrawal", [&] {
        if (const auto* v = Member(data, "canWithdrawal")) canWithdrawal = ToBool(*v, "canWithdrawal");
    });
    tolerant("answer's isUpdate", [&] {
        if (const auto* v = Member(data, "isUpdate")) isUpdate = ToInt32(*v, "isUpdate");
    });
    tolerant("answer's updateUrl", [&] {
        if (const auto* v = Member(data, "updateUrl"); v && !ToString(*v, "updateUrl").empty()) updateUrl = v->get<std::string>();
    });
    tolerant("answer's updateDesc", [&] {
        if (const auto* v = Member(data, "updateDesc"); v && !ToString(*v, "updateDesc").empty())
            updateDesc = v->get<std::string>();
    });
}

void GameMgr::ApplyCreditAnswer(const engine::Json& data) {
    using namespace jsonread;
    if (!data.is_object()) {
        spdlog::error("[economy] credit answer without a data object");
        return;
    }
    copyUpdateFields(data);
    tolerant("credit answer", [&] {
        const auto* typeValue = Member(data, "type");
        if (!typeValue) throw RecordError("no \"type\"");
        const int type = ToInt32(*typeValue, "type");
        if (type < 1 || type > 9) {
            spdlog::warn("[economy] credit answer of unknown kind {} changes nothing", type);
            return;
        }
        UserInfo& u = UserInfo::Instance();
        const bool gold = isGoldKind(type);
        if (const auto* coin = Member(data, "coinNum")) {
            const int balance = ToInt32(*coin, "coinNum");
            (gold ? u.goldNum : u.redPackageNum) = balance;
        } else {
            spdlog::error("[economy] credit answer of kind {} without \"coinNum\": balance left as it was", type);
        }
        int added = 0;
        if (const auto* add = Member(data, "addCoinNum")) added = ToInt32(*add, "addCoinNum");
        (gold ? addGoldNum : addRedpackNum) = added;

        if (type == 2 || type == 3) Read(data, "spinNum", u.spinNum);
        if (type == 6) Read(data, "treeRedPackgeDayNum", u.treeRedPackgeDayNum);
        if (type == 7) Read(data, "signDayRewardList", u.signDayRewardList);
        if (type == 9) Read(data, "curLevelID", u.curLevelID);
    });
}

void GameMgr::creditAnswered(bool ok, const engine::Json& data, bool gold, int index, bool showGetMoenyUI,
                             Callback complete) {
    if (ok) ApplyCreditAnswer(data);
    // The slot and the overlay go first, so that `complete` may start the next credit.
    (gold ? www_gold : www_redpack).reset();
    ViewOpener& views = Ports::Instance().Views();
    views.HideNetWait();
    if (!ok) {
        if (complete) complete(false);
        return;
    }
    auto take = [complete] {
        if (complete) complete(true);
    };
    if (!gold) {
        views.ShowGetMoney(1, index, take);
    } else if (showGetMoenyUI) {
        views.ShowGetMoney(0, 2, take);
    } else {
        views.ShowMoneyEff(0);
        take();
    }
    CheckUpdate(nullptr);
}

void GameMgr::AddGold(int id, Callback complete, std::optional<int> other, bool showGetMoenyUI) {
    if (www_gold) {
        if (complete) complete(false);
        return;
    }
    auto& ports = Ports::Instance();
    if (!ports.credits) {
        spdlog::error("[economy] no credit link: gold credit of kind {} refused", id);
        if (complete) complete(false);
        return;
    }
    AddCoinRequest request{id, std::nullopt};
    if (id == 2) request.json = engine::OrderedJson{{"index", other.value_or(0)}};
    ports.Views().ShowNetWait();
    addGoldNum = 0;
    www_gold = request;
    engine::Weak<GameMgr> self(this);
    ports.credits->AddCoin(request, [self, showGetMoenyUI, complete](bool ok, const engine::Json& data) {
        if (auto* g = self.get()) g->creditAnswered(ok, data, true, 2, showGetMoenyUI, complete);
    });
}

void GameMgr::AddRedpack(int id, Callback complete, std::optional<int> other, int index) {
    if (www_redpack) {
        if (complete) complete(false);
        return;
    }
    auto& ports = Ports::Instance();
    if (!ports.credits) {
        spdlog::error("[economy] no credit link: coupon credit of kind {} refused", id);
        if (complete) complete(false);
        return;
    }
    AddCoinRequest request{id, std::nullopt};
    switch (id) {
    case 1:
    case 3:
    case 7: request.json = engine::OrderedJson{{"index", other.value_or(0)}}; break;
    case 4:
    case 6: request.json = engine::OrderedJson{{"num", other.value_or(0)}}; break;
    case 5: {
        const RewardVideoInfo video = ports.Adverts().LastRewardVideo();
        engine::OrderedJson extra = engine::OrderedJson::object();
        extra["ecpm"] = std::isfinite(video.ecpm) ? video.ecpm : 0.0;
        extra["snowflakeId"] = video.snowflakeId;
        extra["codeId"] = video.codeId;
        extra["platform"] = video.platform;
        request.json = std::move(extra);
        break;
    }
    default: break;
    }
    ports.Views().ShowNetWait();
    addRedpackNum = 0;
    www_redpack = request;
    engine::Weak<GameMgr> self(this);
    ports.credits->AddCoin(request, [self, index, complete](bool ok, const engine::Json& data) {
        if (auto* g = self.get()) g->creditAnswered(ok, data, false, index, false, complete);
    });
}

void GameMgr::AddFalseMoney(float money) {
    if (!std::isfinite(money)) {
        spdlog::error("[economy] pseudo-money grant of {} ignored", money);
        return;
    }
    UserInfo& u = UserInfo::Instance();
    addFalseNum = money;
    u.falseMoneyNum += money;
    u.getFalseMoneyTimes += 1;
    // Any balance above the cap (not only 200 and more) is brought down to it.
    if (u.falseMoneyNum > kFalseMoneyCap) u.falseMoneyNum = kFalseMoneyCap;
    u.SaveUserInfo(true);
    Ports::Instance().Views().ShowGetMoney(2, 1, nullptr);
}

void GameMgr::Withdrawarl(int type, int id, Callback complete) {
    if (www_withdrawal) {
        if (complete) complete(false);
        return;
    }
    auto& ports = Ports::Instance();
    if (!ports.credits) {
        spdlog::error("[economy] no credit link: withdrawal refused");
        ports.Views().ShowTips("提现失败，请稍后再试");
        if (complete) complete(false);
        return;
    }
    WithdrawalRequest request{id, type, game_version};
    ports.Views().ShowNetWait();
    www_withdrawal = request;
    engine::Weak<GameMgr> self(this);
    ports.credits->Withdraw(request, [self, request, complete](bool ok, const engine::Json& data) {
        auto* g = self.get();
        if (!g) return;
        ViewOpener& views = Ports::Instance().Views();
        if (ok) g->applyWithdrawalAnswer(data, request);
        else views.ShowTips("提现失败，请稍后再试");
        g->www_withdrawal.reset();
        views.HideNetWait();
        if (complete) complete(ok);
        if (ok) g->CheckUpdate(nullptr);
    });
}

void GameMgr::applyWithdrawalAnswer(const engine::Json& data, const WithdrawalRequest& request) {
    using namespace jsonread;
    if (!data.is_object()) {
        spdlog::error("[economy] withdrawal answer without a data object");
        return;
    }
    copyUpdateFields(data);
    // The server paid: whatever part of its answer does not read, the rest is still applied. A missing
    // type or id falls back to what was asked.
    int type = request.type;
    int id = request.id;
    tolerant("withdrawal answer's type", [&] { Read(data, "type", type); });
    tolerant("withdrawal answer's id", [&] { Read(data, "id", id); });
    UserInfo& u = UserInfo::Instance();
    int& balance = type != 0 ? u.redPackageNum : u.goldNum;
    tolerant("withdrawal answer's coinNum", [&] {
        const auto* coin = Member(data, "coinNum");
        if (!coin) throw RecordError("no \"coinNum\"");
        balance = ToInt32(*coin, "coinNum");
    });
    tolerant("withdrawal answer's withDraws", [&] {
        const auto* list = Member(data, "withDraws");
        if (!list) return;
        if (!list->is_array()) throw RecordError("\"withDraws\" is not an array");
        std::vector<MoneyWithdrawalRecord> records;
        for (const auto& e : *list) {
            if (!e.is_object()) throw RecordError("a withdrawal record is not an object");
            MoneyWithdrawalRecord r;
            from_json(e, r);
            records.push_back(std::move(r));
        }
        moneyRecordList = std::move(records);
    });
    OnWithdrawSuccess(type, id);
    shell::EventMgr::Invoke(shell::EventNames::RefreshMoney, balance);
}

void GameMgr::OnWithdrawSuccess(int type, int id) {
    auto& money = shell::DataModelManager::Instance().GetDataModel<MoneyDM>();
    const std::string price = type != 0 ? money.GetPriceRedpack(id) : money.GetPriceGold(id);
    Ports::Instance().Views().ShowWithdrawSuccess(price + "元");
}

} // namespace economy
