// The envelope, the login and the small answers: ticker, pseudo-money ladder, clock, reward callback.
#include "economy/controller/ServerAnswers.h"

#include "economy/config/GameConfigs.h"
#include "economy/controller/GameMgr.h"
#include "economy/money/MoneyDM.h"
#include "economy/record/JsonRead.h"
#include "economy/record/UserInfo.h"
#include "protocol/Messages.h"
#include "shell/model/DataModelBase.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <vector>

namespace economy {

// Common gate for server answers: nullopt means refused, and the caller changes nothing. A success
// without "data" returns a JSON null, which is still a value, so a message that needs only the
// confirmation, like the save, passes, while the others check the shape of the data themselves.
std::optional<engine::Json> ReadEnvelope(std::string_view message, bool ok, const std::string& text) {
    if (!ok) {
        if (text == "NotReachable") spdlog::info("[economy] {}: network not reachable", message);
        return std::nullopt;
    }
    engine::Json answer = engine::ParseJson(text);
    if (answer.is_discarded() || !answer.is_object()) {
        spdlog::warn("[economy] {}: answer is not a JSON object ({} bytes); nothing changed", message, text.size());
        return std::nullopt;
    }
    auto success = answer.find("success");
    // The type is checked before get<bool>, which would throw on anything else; the callers here
    // run this function outside their try blocks.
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

// The login answer's server time: epoch milliseconds as an integer text.
std::int64_t millisOfText(const std::string& s) {
    std::int64_t out = 0;
    // from_chars stops at the first character that does not fit, so "123x" parses as 123 with
    // `end` short of the text's end. The comparison turns that into an error, as it does for
    // overflow and empty text, and ApplyLoginAnswer catches it.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw RecordError(fmt::format("\"time\" \"{}\" is not an integer text", s));
    return out;
}

} // namespace

// Parses everything into locals first, then sets identity, clock and video count, stores the
// server copy, and merges it into the player record. Optional members missing from the answer
// leave the current values standing.
bool ApplyLoginAnswer(GameMgr& g, bool ok, const std::string& text) {
    auto data = ReadEnvelope("login", ok, text);
    if (!data) return false;
    // Read whole, and the server copy of the record with it, before anything changes.
    protocol::LoginAnswer l;
    std::int64_t time = 0;
    UserInfo record;
    try {
        l = protocol::Read<protocol::LoginAnswer>(*data);
        time = millisOfText(l.time);
        record = UserInfo::FromJson(engine::Json(l.gameData));
    } catch (const std::exception& e) {
        spdlog::warn("[economy] login: answer of the wrong shape ({}); nothing changed", e.what());
        return false;
    }
    UserInfo& user = UserInfo::Instance();
    user.uid = l.uid;
    if (l.inviteId) user.inviteId = *l.inviteId;
    g.SetServerTimeMillis(time);
    if (l.utcOffsetMinutes) g.dayZone.utcOffsetMinutes = l.utcOffsetMinutes;
    // The copy's video count is the server's own.
    g.serverVideoNum = record.totalVideoNum;
    // `record` is moved from here, so its video count has to be read beforehand.
    g.user_server = std::make_unique<UserInfo>(std::move(record));
    if (l.gameConfig) g.adConfig = *l.gameConfig;
    if (l.canWithdrawal) g.canWithdrawal = *l.canWithdrawal;
    if (l.isUpdate) g.isUpdate = *l.isUpdate;
    if (l.updateUrl) g.updateUrl = *l.updateUrl;
    if (l.updateDesc) g.updateDesc = *l.updateDesc;
    // The merge gets its own copy, which leaves user_server as the server sent it; BuildUploadJson
    // compares the player record with that to find what to upload.
    UserInfo::ReadServerUserInfo(g.user_server->Copy());
    if (l.findNewWithDraw) g.moneyRecordList = WithdrawalHistory(std::move(*l.findNewWithDraw));
    if (l.gameVersion) g.game_version = *l.gameVersion;
    if (l.gameDataConfig) g.dataConfig = *l.gameDataConfig;
    return true;
}

bool ApplyShamAnswer(bool ok, const std::string& text) {
    auto data = ReadEnvelope("pseudo-money ladder", ok, text);
    if (!data) return false;
    std::vector<FalseConfig> configs;
    try {
        // Thrown inside the try so that a wrong outer type and a wrong element end in the same
        // warning and the same false.
        if (!data->is_array()) throw RecordError("data is not a list");
        configs = FalseConfigListFromJson(*data);
    } catch (const std::exception& e) {
        spdlog::warn("[economy] pseudo-money ladder: answer of the wrong shape ({}); nothing changed", e.what());
        return false;
    }
    // Handed over only once the entire list has been read, so a bad entry leaves the previous
    // ladder in use.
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
            // One bad record rejects the whole answer: if the third of ten fails, the two already
            // read are discarded and otherRecordList keeps its old contents.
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
        // The answer is read before SetServerTimeMillis is entered, so a read that throws leaves
        // time, passTime and hasSerTime untouched.
        g.SetServerTimeMillis(protocol::Read<protocol::ServerTimeAnswer>(*data).time);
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
        // The server's total replaces the count instead of adding to it, so handling the same
        // answer twice does not count a video twice. If the read throws, the assignment does not
        // happen and the old count stays.
        g.serverVideoNum = protocol::Read<protocol::AdRewardAnswer>(*data).totalVideoNum;
        return true;
    } catch (const std::exception& e) {
        spdlog::warn("[economy] rewarded-video callback: {}; count unchanged", e.what());
        return false;
    }
}

} // namespace economy
