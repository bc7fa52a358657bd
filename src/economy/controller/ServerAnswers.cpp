// The envelope, the login and the small answers: ticker, pseudo-money ladder, clock, reward callback.
#include "economy/controller/ServerAnswers.h"

#include "economy/config/GameConfigs.h"
#include "economy/controller/GameMgr.h"
#include "economy/money/MoneyDM.h"
#include "economy/record/JsonRead.h"
#include "economy/record/UserInfo.h"
#include "shell/model/DataModelBase.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <vector>

namespace economy {

using jsonread::Member;

std::optional<engine::Json> ReadEnvelope(std::string_view message, bool ok, const std::string& text) {
    if (!ok) {
        if (text == "NotReachable") spdlog::info("[economy] {}: network not reachable", message);
        return std::nullopt;
    }
    engine::Json answer = engine::Json::parse(text, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        spdlog::warn("[economy] {}: answer is not a JSON object ({} bytes); nothing changed", message, text.size());
        return std::nullopt;
    }
    auto success = answer.find("success");
    if (success == answer.end() || !success->is_boolean()) {
        spdlog::warn("[economy] {}: answer has no boolean 'success'; nothing changed", message);
        return std::nullopt;
    }
    if (!success->get<bool>()) {
        spdlog::info("[economy] {}: server answered success=false", message);
        return std::nullopt;
    }
    auto data = answer.find("data");
    return data == answer.end() ? engine::Json() : std::move(*data);
}

namespace {

// Milliseconds as a JSON integer or an integer text.
std::int64_t millisOf(const engine::Json& v, const char* what) {
    if (!v.is_string()) return jsonread::ToInt64(v, what);
    const auto& s = v.get_ref<const std::string&>();
    std::int64_t out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw RecordError(fmt::format("\"{}\" is not an integer text", what));
    return out;
}

const engine::Json& objectMember(const engine::Json& d, const char* key) {
    const engine::Json* m = Member(d, key);
    if (!m || !m->is_object()) throw RecordError(fmt::format("\"{}\" is missing or not an object", key));
    return *m;
}

std::vector<MoneyWithdrawalRecord> withdrawalList(const engine::Json& list, const char* what) {
    if (!list.is_array()) throw RecordError(fmt::format("\"{}\" is not an array", what));
    std::vector<MoneyWithdrawalRecord> out;
    for (const auto& e : list) {
        if (!e.is_object()) throw RecordError(fmt::format("an entry of \"{}\" is not an object", what));
        from_json(e, out.emplace_back());
    }
    return out;
}

// The login answer, read whole.
struct Login {
    std::string uid;
    std::optional<std::string> inviteId;
    std::int64_t time = 0;
    std::optional<int> utcOffsetMinutes;
    UserInfo record;
    std::optional<int> serverVideoNum;
    std::optional<GameADConfig> adConfig;
    std::optional<GameDataConfig> dataConfig;
    std::optional<bool> canWithdrawal;
    std::optional<int> isUpdate;
    std::optional<std::string> updateUrl, updateDesc, gameVersion;
    std::optional<std::vector<MoneyWithdrawalRecord>> records;
};

Login readLogin(const engine::Json& d) {
    using namespace jsonread;
    if (!d.is_object()) throw RecordError("data is not an object");
    Login l;
    const engine::Json* uid = Member(d, "uid");
    if (!uid) throw RecordError("\"uid\" is missing");
    l.uid = ToString(*uid, "uid");
    const engine::Json* time = Member(d, "time");
    if (!time) throw RecordError("\"time\" is missing");
    l.time = millisOf(*time, "time");
    const engine::Json& gameData = objectMember(d, "gameData");
    l.record = UserInfo::FromJson(gameData);
    if (const auto* v = Member(gameData, wire::totalVideoNum)) l.serverVideoNum = ToInt32(*v, wire::totalVideoNum);
    if (const auto* v = Member(d, wire::utcOffsetMinutes)) {
        const int offset = ToInt32(*v, wire::utcOffsetMinutes);
        // Real zones lie within UTC-12..UTC+14.
        if (offset < -12 * 60 || offset > 14 * 60) throw RecordError(fmt::format("utcOffsetMinutes {} is no zone", offset));
        l.utcOffsetMinutes = offset;
    }
    if (const auto* v = Member(d, "inviteId")) l.inviteId = ToString(*v, "inviteId");
    if (Member(d, "gameConfig")) l.adConfig = GameADConfig::FromJson(objectMember(d, "gameConfig"));
    if (Member(d, "gameDataConfig")) l.dataConfig = GameDataConfig::FromJson(objectMember(d, "gameDataConfig"));
    if (const auto* v = Member(d, "canWithdrawal")) l.canWithdrawal = ToBool(*v, "canWithdrawal");
    if (const auto* v = Member(d, "isUpdate")) l.isUpdate = ToInt32(*v, "isUpdate");
    if (const auto* v = Member(d, "updateUrl")) l.updateUrl = ToString(*v, "updateUrl");
    if (const auto* v = Member(d, "updateDesc")) l.updateDesc = ToString(*v, "updateDesc");
    if (const auto* v = Member(d, "findNewWithDraw")) l.records = withdrawalList(*v, "findNewWithDraw");
    if (const auto* v = Member(d, "gameVersion")) l.gameVersion = ToString(*v, "gameVersion");
    return l;
}

} // namespace

bool ApplyLoginAnswer(GameMgr& g, bool ok, const std::string& text) {
    auto data = ReadEnvelope("login", ok, text);
    if (!data) return false;
    Login l;
    try {
        l = readLogin(*data);
    } catch (const std::exception& e) {
        spdlog::warn("[economy] login: answer of the wrong shape ({}); nothing changed", e.what());
        return false;
    }
    UserInfo& user = UserInfo::Instance();
    user.uid = l.uid;
    if (l.inviteId) user.inviteId = *l.inviteId;
    g.SetServerTimeMillis(l.time);
    if (l.utcOffsetMinutes) g.dayZone.utcOffsetMinutes = l.utcOffsetMinutes;
    g.user_server = std::make_unique<UserInfo>(std::move(l.record));
    if (l.serverVideoNum) g.serverVideoNum = *l.serverVideoNum;
    if (l.adConfig) g.adConfig = *l.adConfig;
    if (l.canWithdrawal) g.canWithdrawal = *l.canWithdrawal;
    if (l.isUpdate) g.isUpdate = *l.isUpdate;
    if (l.updateUrl) g.updateUrl = *l.updateUrl;
    if (l.updateDesc) g.updateDesc = *l.updateDesc;
    UserInfo::ReadServerUserInfo(g.user_server->Copy());
    if (l.records) g.moneyRecordList = std::move(*l.records);
    if (l.gameVersion) g.game_version = *l.gameVersion;
    if (l.dataConfig) g.dataConfig = *l.dataConfig;
    return true;
}

bool ApplyShamAnswer(bool ok, const std::string& text) {
    auto data = ReadEnvelope("pseudo-money ladder", ok, text);
    if (!data) return false;
    std::vector<FalseConfig> configs;
    try {
        if (!data->is_array()) throw RecordError("data is not a list");
        configs = FalseConfigListFromJson(*data);
    } catch (const std::exception& e) {
        spdlog::warn("[economy] pseudo-money ladder: answer of the wrong shape ({}); nothing changed", e.what());
        return false;
    }
    shell::DataModelManager::Instance().GetDataModel<MoneyDM>().SetFalseConfig(std::move(configs));
    return true;
}

bool ApplyLampAnswer(GameMgr& g, bool ok, const std::string& text) {
    auto data = ReadEnvelope("ticker", ok, text);
    if (!data) return false;
    if (!data->is_array()) {
        spdlog::warn("[economy] ticker: answer data is not a list; nothing changed");
        return false;
    }
    std::vector<Record> records;
    records.reserve(data->size());
    for (const auto& element : *data) {
        auto r = Record::FromJson(element);
        if (!r) {
            spdlog::warn("[economy] ticker: a record of the wrong shape; nothing changed");
            return false;
        }
        records.push_back(std::move(*r));
    }
    g.otherRecordList = std::move(records);
    return true;
}

bool ApplyServerTimeAnswer(GameMgr& g, bool ok, const std::string& text) {
    auto data = ReadEnvelope("server time", ok, text);
    if (!data) return false;
    try {
        const engine::Json* time = Member(*data, "time");
        if (!time) throw RecordError("\"time\" is missing");
        g.SetServerTimeMillis(jsonread::ToInt64(*time, "time"));
        return true;
    } catch (const std::exception& e) {
        spdlog::warn("[economy] server time: {}; clock unchanged", e.what());
        return false;
    }
}

bool ApplyRewardAnswer(GameMgr& g, bool ok, const std::string& text) {
    auto data = ReadEnvelope("rewarded-video callback", ok, text);
    if (!data) return false;
    try {
        const engine::Json* count = Member(*data, wire::totalVideoNum);
        if (!count) throw RecordError("\"totalVideoNum\" is missing");
        g.serverVideoNum = jsonread::ToInt32(*count, wire::totalVideoNum);
        return true;
    } catch (const std::exception& e) {
        spdlog::warn("[economy] rewarded-video callback: {}; count unchanged", e.what());
        return false;
    }
}

} // namespace economy
