#include "net/Messages.h"

#include "net/WWWMgr.h"
#include "net/detail/AnswerFields.h"
#include "net/detail/UpdateFields.h"

#include <spdlog/spdlog.h>

namespace net {

using detail::Member;

std::string WWWAddCoin::GetUrl() { return WWWMgr::baseUrl() + WWWMgr::url_addcoin; }

std::string WWWAddCoin::PlainBody(const RequestData_AddCoin& d, const ClientIdentity& who,
                                  const std::string& appVersion) {
    protocol::AddCoinRequest body{who.uid,     who.wechatId, appVersion, who.sdkUID, who.sdkAndroidID,
                                  who.channel, who.isNatureChannel, d.type, d.json};
    return detail::Dump(protocol::Write(body));
}

void WWWAddCoin::SendData(const WWWRequestDataBase& data) {
    const auto* record = dynamic_cast<const RequestData_AddCoin*>(&data);
    if (!record) {
        spdlog::error("[net] WWWAddCoin: sent without a RequestData_AddCoin");
        return Complete(false);
    }
    if (!CheckReachable()) return;
    auto body = Encrypt(PlainBody(*record, WWWMgr::Identity(), WWWMgr::Settings().appVersion));
    if (!body) {
        spdlog::error("[net] WWWAddCoin: no usable AES key configured; not sent");
        return Complete(false);
    }
    StartPost(GetUrl(), std::move(*body));
}

void WWWAddCoin::OnRequestComplete(bool result, const std::string& text) {
    WWWBase::OnRequestComplete(result, text);
    if (HandOver(result, text)) return;
    auto data = ReadAnswer(result, text);
    if (!data) return Complete(false);
    if (!data->is_object()) {
        spdlog::warn("[net] WWWAddCoin: answer data is not an object");
        return Complete(false);
    }
    const engine::Json& d = *data;
    ClientState& state = WWWMgr::State();

    // Each step is read whole before it changes anything; a bad step is logged and skipped.
    detail::UpdateFields update;
    if (update.Read(d, true)) update.Apply(state);
    else spdlog::warn("[net] WWWAddCoin: update fields of the wrong type; skipped");

    auto coinNum = detail::AsInt(Member(d, "coinNum"));
    auto addCoinNum = detail::AsInt(Member(d, "addCoinNum"));
    auto type = detail::AsInt(Member(d, "type"));
    const engine::Json* spin = Member(d, "spinNum");
    const engine::Json* tree = Member(d, "treeRedPackgeDayNum");
    const engine::Json* sign = Member(d, "signDayRewardList");
    const engine::Json* level = Member(d, "curLevelID");
    auto spinNum = detail::AsInt(spin);
    auto treeNum = detail::AsInt(tree);
    auto signList = detail::AsIntList(sign);
    auto levelId = detail::AsInt(level);
    if (!coinNum || !addCoinNum || !type) {
        spdlog::warn("[net] WWWAddCoin: coinNum, addCoinNum or type missing or not integers; balances unchanged");
    } else if (*type < 1 || *type > 9) {
        spdlog::info("[net] WWWAddCoin: answer of credit kind {} changes nothing", *type);
    } else if ((spin && !spinNum && (*type == 2 || *type == 3)) || (tree && !treeNum && *type == 6) ||
               (sign && !signList && *type == 7) || (level && !levelId && *type == 9)) {
        spdlog::warn("[net] WWWAddCoin: extra member of kind {} of the wrong type; balances unchanged", *type);
    } else {
        if (IsGoldType(*type)) {
            state.SetGoldNum(*coinNum);
            state.SetAddGoldNum(*addCoinNum);
        } else {
            state.SetRedPackageNum(*coinNum);
            state.SetAddRedpackNum(*addCoinNum);
        }
        if ((*type == 2 || *type == 3) && spinNum) state.SetSpinNum(*spinNum);
        if (*type == 6 && treeNum) state.SetTreeRedPackgeDayNum(*treeNum);
        if (*type == 7 && signList) state.SetSignDayRewardList(*signList);
        if (*type == 9 && levelId) state.SetCurLevelID(*levelId);
    }

    Complete(true);
    state.CheckUpdate();
}

} // namespace net
