// The messages whose answers are one record or one list: save, money configuration,
// pseudo-money ladder, ticker, server time and level layouts.
#include "net/Messages.h"

#include "net/WWWMgr.h"
#include "net/detail/AnswerFields.h"

#include <spdlog/spdlog.h>

namespace net {

using detail::Member;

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

void WWWSaveUserData::OnRequestComplete(bool result, const std::string& text) {
    WWWBase::OnRequestComplete(result, text);
    if (HandOver(result, text)) return;
    Complete(ReadAnswer(result, text).has_value());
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

void WWWMoneyConfig::OnRequestComplete(bool result, const std::string& text) {
    WWWBase::OnRequestComplete(result, text);
    if (HandOver(result, text)) return;
    auto data = ReadAnswer(result, text);
    if (!data) return Complete(false);
    const engine::Json* red = Member(*data, "red");
    const engine::Json* gold = Member(*data, "gold");
    if (!data->is_object() || (red && !red->is_object()) || (gold && !gold->is_object())) {
        spdlog::warn("[net] WWWMoneyConfig: answer of the wrong shape; nothing changed");
        return Complete(false);
    }
    WWWMgr::State().SetMoneyConfig(red ? *red : engine::Json(), gold ? *gold : engine::Json());
    Complete(true);
}

// ---- Pseudo-money ladder ---------------------------------------------------------------------

std::string WWWShamInfo::GetUrl() { return WWWMgr::baseUrl() + WWWMgr::url_sham; }

void WWWShamInfo::SendData(const WWWRequestDataBase&) {
    if (!CheckReachable()) return;
    StartGet(GetUrl());
}

void WWWShamInfo::OnRequestComplete(bool result, const std::string& text) {
    WWWBase::OnRequestComplete(result, text);
    if (HandOver(result, text)) return;
    auto data = ReadAnswer(result, text);
    if (!data) return Complete(false);
    if (!data->is_array()) {
        spdlog::warn("[net] WWWShamInfo: answer data is not a list; nothing changed");
        return Complete(false);
    }
    WWWMgr::State().SetFalseConfigs(*data);
    Complete(true);
}

// ---- Ticker ----------------------------------------------------------------------------------

std::string WWWLamp::GetUrl() { return WWWMgr::baseUrl() + WWWMgr::url_lamp; }

void WWWLamp::SendData(const WWWRequestDataBase&) {
    if (isRequesting) return;
    if (!CheckReachable()) return;
    StartGet(GetUrl());
}

void WWWLamp::OnRequestComplete(bool result, const std::string& text) {
    WWWBase::OnRequestComplete(result, text);
    if (HandOver(result, text)) return;
    auto data = ReadAnswer(result, text);
    if (!data) return Complete(false);
    if (!data->is_array()) {
        spdlog::warn("[net] WWWLamp: answer data is not a list; nothing changed");
        return Complete(false);
    }
    std::vector<Record> records;
    records.reserve(data->size());
    for (const auto& element : *data) {
        auto r = Record::FromJson(element);
        if (!r) {
            spdlog::warn("[net] WWWLamp: a ticker record of the wrong shape; nothing changed");
            return Complete(false);
        }
        records.push_back(std::move(*r));
    }
    WWWMgr::State().SetOtherRecordList(std::move(records));
    Complete(true);
}

// ---- Server time -----------------------------------------------------------------------------

std::string WWWServerTime::GetUrl() { return WWWMgr::baseUrl() + WWWMgr::url_serverTime; }

void WWWServerTime::SendData(const WWWRequestDataBase&) {
    if (isRequesting) return;
    if (!CheckReachable()) return;
    StartGet(GetUrl());
}

void WWWServerTime::OnRequestComplete(bool result, const std::string& text) {
    WWWBase::OnRequestComplete(result, text);
    if (HandOver(result, text)) return;
    auto data = ReadAnswer(result, text);
    if (!data) return;
    auto millis = detail::TruncToInt64(Member(*data, "time"));
    if (!millis) {
        spdlog::warn("[net] WWWServerTime: answer has no numeric 'time'; clock unchanged");
        return;
    }
    WWWMgr::State().SetServerTime(*millis);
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
    WWWBase::OnRequestComplete(result, text);
    if (HandOver(result, text)) return;
    auto data = ReadAnswer(result, text);
    if (!data) return Complete(false);
    if (data->is_null()) {
        spdlog::warn("[net] WWWLevelRequest: answer carries no data");
        return Complete(false);
    }
    // Re-read keeping the member order, so the stored block reads as the server wrote it.
    auto ordered = engine::OrderedJson::parse(text, nullptr, false);
    Complete(true, ordered.at("data").dump());
}

} // namespace net
