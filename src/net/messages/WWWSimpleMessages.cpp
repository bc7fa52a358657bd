// The messages without a protected body: save, money configuration, pseudo-money ladder, ticker,
// server time and level layouts.
#include "net/Messages.h"

#include "net/WWWMgr.h"
#include "net/detail/AnswerFields.h"

#include <spdlog/spdlog.h>

namespace net {


// ---- Save data -------------------------------------------------------------------------------

std::string WWWSaveUserData::GetUrl() { return WWWMgr::baseUrl() + WWWMgr::url_saveData; }

void WWWSaveUserData::SendData(const WWWRequestDataBase& data) {
    const auto* record = dynamic_cast<const RequestData_SaveData*>(&data);
    if (!record) {
        spdlog::error("[net] WWWSaveUserData: sent without a RequestData_SaveData");
        return Complete(false);
    }
    if (!CheckReachable()) return;
    StartPost(GetUrl(), record->dataJson);
}

// ---- Money configuration ---------------------------------------------------------------------

std::string WWWMoneyConfig::GetUrl() {
    // The variant label goes in unescaped, as the server expects it.
    return WWWMgr::baseUrl() + WWWMgr::url_config + std::string(protocol::paths::kConfigQuery) +
           (gameVersion ? *gameVersion : WWWMgr::Identity().game_version);
}

void WWWMoneyConfig::SendData(const WWWRequestDataBase&) {
    if (!CheckReachable()) return;
    StartGet(GetUrl());
}

// ---- Pseudo-money ladder ---------------------------------------------------------------------

std::string WWWShamInfo::GetUrl() { return WWWMgr::baseUrl() + WWWMgr::url_sham; }

void WWWShamInfo::SendData(const WWWRequestDataBase&) {
    if (!CheckReachable()) return;
    StartGet(GetUrl());
}

// ---- Ticker ----------------------------------------------------------------------------------

std::string WWWLamp::GetUrl() { return WWWMgr::baseUrl() + WWWMgr::url_lamp; }

void WWWLamp::SendData(const WWWRequestDataBase&) {
    if (isRequesting) return;
    if (!CheckReachable()) return;
    StartGet(GetUrl());
}

// ---- Server time -----------------------------------------------------------------------------

std::string WWWServerTime::GetUrl() { return WWWMgr::baseUrl() + WWWMgr::url_serverTime; }

void WWWServerTime::SendData(const WWWRequestDataBase&) {
    if (isRequesting) return;
    if (!CheckReachable()) return;
    StartGet(GetUrl());
}

void WWWServerTime::OnRequestComplete(bool result, const std::string& text) {
    // The layer keeps its own reckoning of the server's clock for the encrypted bodies' time.
    if (result) {
        engine::Json answer = engine::ParseJson(text);
        const engine::Json* success = detail::Member(answer, "success");
        const engine::Json* data = detail::Member(answer, "data");
        if (success && success->is_boolean() && success->get<bool>())
            if (auto t = detail::TruncToInt64(data ? detail::Member(*data, "time") : nullptr))
                WWWMgr::NoteServerTime(*t);
    }
    WWWBase::OnRequestComplete(result, text);
}

// ---- Level layouts ---------------------------------------------------------------------------

std::string WWWLevelRequest::GetUrl() { return WWWMgr::baseUrl() + WWWMgr::url_requestLvl; }

std::string WWWLevelRequest::Body(const RequestData_Level& d) {
    return detail::Dump(protocol::Write(static_cast<const protocol::LevelRequest&>(d)));
}

void WWWLevelRequest::SendData(const WWWRequestDataBase& data) {
    const auto* record = dynamic_cast<const RequestData_Level*>(&data);
    if (!record) {
        spdlog::error("[net] WWWLevelRequest: sent without a RequestData_Level");
        return Complete(false);
    }
    if (!CheckReachable()) return;
    StartPost(GetUrl(), Body(*record));
}

void WWWLevelRequest::OnRequestComplete(bool result, const std::string& text) {
    if (!result) return WWWBase::OnRequestComplete(result, text);
    // The level loader takes the block as the server wrote it (member order kept).
    auto answer = engine::ParseJson<engine::OrderedJson>(text);
    const bool success = answer.is_object() && answer.contains("success") && answer["success"].is_boolean() &&
                         answer["success"].get<bool>();
    if (!success || !answer.contains("data") || answer["data"].is_null()) {
        spdlog::warn("[net] WWWLevelRequest: answer without success and data ({} bytes)", text.size());
        return Complete(false);
    }
    Complete(true, answer["data"].dump());
}

} // namespace net
