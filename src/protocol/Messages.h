// Request bodies and answer `data` records of the server messages, with their key order. Answers
// are {"success":bool,"data":...}; a member written as std::optional is sent only when set and,
// read, stays empty when absent. Identity members come first in every body, in wire order.
#pragma once

#include "protocol/Configs.h"
#include "protocol/Day.h"
#include "protocol/Fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

// A cash withdrawal the server recorded. `price` is yuan as text (a number is taken as its text).
struct MoneyWithdrawalRecord {
    std::int32_t typeId = 0;    // tier id
    std::int32_t type = 0;      // kGoldTier or kRedpackTier
    std::string price;
    std::int64_t createAt = 0;  // epoch ms
};

// One entry of the withdrawal ticker: another player's withdrawal, name masked.
struct Record {
    std::string wechatName;
    double price = 0;      // yuan
    std::string createAt;  // epoch ms as text (an integer is taken as its text)
    std::int32_t type = 0;
    std::string iconUrl;
};

struct LoginRequest {
    std::string uid, wechatId, wechatName, appVersion, sdkAndroidID, sdkUID, channel;
    bool isNatureChannel = false;
    std::string iconUrl;
    std::string authorization;  // the host's WeChat login result ("dev1." form on the desktop host)
};

struct LevelRequest {
    std::int32_t startVal = 0;
    std::int32_t endVal = 0;
    std::string appVersion;
};

// Every encrypted body ends with these two (the client always sends them; the server refuses a body
// without): a captured body sent again is recognised by its id (answered as the first time, never
// paid twice) and refused once its time is out of the server's window. The id is new for every
// send: kRequestIdMin..kRequestIdMax of [0-9A-Za-z_-].
inline constexpr std::size_t kRequestIdMin = 8;
inline constexpr std::size_t kRequestIdMax = 64;
inline bool IsRequestId(std::string_view id) {
    if (id.size() < kRequestIdMin || id.size() > kRequestIdMax) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-'))
            return false;
    return true;
}

// The plain text of the encrypted add-coin body.
struct AddCoinRequest {
    std::string uid, wechatId, appVersion, sdkUID, sdkAndroidID, channel;
    bool isNatureChannel = false;
    std::int32_t type = 0;             // credit kind 1..9 (Credits.h)
    std::optional<OrderedJson> json;   // the kind's extra object
    std::optional<std::string> requestId = std::nullopt;
    std::optional<std::int64_t> clientTime = std::nullopt; // epoch ms: the client's reckoning of the server's clock
};

// The plain text of the encrypted withdrawal body.
struct WithdrawalRequest {
    std::string uid, wechatId, appVersion, sdkUID, sdkAndroidID, channel;
    bool isNatureChannel = false;
    std::int32_t id = 0;    // tier id
    std::int32_t type = 0;  // kGoldTier or kRedpackTier
    std::string game_version;
    std::optional<std::string> requestId = std::nullopt;
    std::optional<std::int64_t> clientTime = std::nullopt;
};

struct LoginAnswer {
    std::string time;  // epoch ms as text
    std::string uid;
    std::optional<std::string> inviteId;
    std::optional<RedPackageConfigDataArray> redPackConfig;
    std::optional<GoldConfigDataArray> goldConfig;
    OrderedJson gameData = OrderedJson::object();  // the player record (PlayerRecord.h)
    std::optional<GameADConfig> gameConfig;
    std::optional<GameDataConfig> gameDataConfig;
    std::optional<bool> canWithdrawal;
    std::optional<std::int32_t> isUpdate;
    std::optional<std::string> updateUrl, updateDesc;
    std::optional<std::vector<MoneyWithdrawalRecord>> findNewWithDraw;
    std::optional<std::string> gameVersion;
    std::optional<std::string> token;             // session token, sent back as "X-Session"
    std::optional<std::int32_t> utcOffsetMinutes;  // the server's day zone (Day.h)
};

struct AddCoinAnswer {
    std::optional<bool> canWithdrawal;
    std::optional<std::int32_t> isUpdate;
    std::optional<std::string> updateUrl, updateDesc;
    std::int32_t coinNum = 0;     // the new balance of the kind's currency
    std::int32_t addCoinNum = 0;  // the amount credited
    std::int32_t type = 0;
    std::optional<std::int32_t> spinNum;              // kinds 2, 3
    std::optional<std::int32_t> treeRedPackgeDayNum;  // kind 6
    std::optional<std::vector<std::int32_t>> signDayRewardList;  // kind 7
    std::optional<std::int32_t> curLevelID;           // kind 9
    std::optional<std::int32_t> totalVideoNum;        // the server's rewarded-video count
    // Kind 8: orders sold in all, which the gold tiers' order condition reads.
    std::optional<std::int32_t> orderTotalCountForCompleted;
};

struct WithdrawalAnswer {
    std::int32_t id = 0;
    std::int32_t type = 0;
    double coinNum = 0;  // the new balance; the client truncates it
    std::optional<bool> canWithdrawal;
    std::optional<std::int32_t> isUpdate;
    std::optional<std::string> updateUrl, updateDesc;
    std::int64_t time = 0;
    std::optional<std::vector<MoneyWithdrawalRecord>> withDraws;  // the player's history
    std::optional<std::int32_t> totalVideoNum;
};

struct ServerTimeAnswer {
    std::int64_t time = 0;  // epoch ms; a fraction is dropped
};

struct MoneyConfigAnswer {
    std::optional<RedPackageConfigDataArray> red;
    std::optional<GoldConfigDataArray> gold;
};

struct AdRewardAnswer {
    bool counted = false;
    std::int32_t totalVideoNum = 0;
};

template <>
struct Schema<MoneyWithdrawalRecord> {
    using R = MoneyWithdrawalRecord;
    static constexpr const char* name = "MoneyWithdrawalRecord";
    static constexpr auto fields = std::tuple{Field{"typeId", &R::typeId}, Field{"type", &R::type},
                                              Field{"price", &R::price, kNumberAsText}, Field{"createAt", &R::createAt}};
};

template <>
struct Schema<Record> {
    using R = Record;
    static constexpr const char* name = "Record";
    static constexpr auto fields =
        std::tuple{Field{"wechatName", &R::wechatName}, Field{"price", &R::price},
                   Field{"createAt", &R::createAt, kIntegerAsText}, Field{"type", &R::type}, Field{"iconUrl", &R::iconUrl}};
};

template <>
struct Schema<LoginRequest> {
    using R = LoginRequest;
    static constexpr const char* name = "RequestData_Login";
    static constexpr auto fields = std::tuple{
        Field{"uid", &R::uid},           Field{"wechatId", &R::wechatId},
        Field{"wechatName", &R::wechatName}, Field{"appVersion", &R::appVersion},
        Field{"sdkAndroidID", &R::sdkAndroidID}, Field{"sdkUID", &R::sdkUID},
        Field{"channel", &R::channel},   Field{"isNatureChannel", &R::isNatureChannel},
        Field{"iconUrl", &R::iconUrl},   Field{"authorization", &R::authorization},
    };
};

template <>
struct Schema<LevelRequest> {
    using R = LevelRequest;
    static constexpr const char* name = "RequestData_Level";
    static constexpr auto fields = std::tuple{Field{"startVal", &R::startVal, kRequired},
                                              Field{"endVal", &R::endVal, kRequired}, Field{"appVersion", &R::appVersion}};
};

template <>
struct Schema<AddCoinRequest> {
    using R = AddCoinRequest;
    static constexpr const char* name = "RequestData_AddCoin";
    static constexpr auto fields = std::tuple{
        Field{"uid", &R::uid, kRequired},
        Field{"wechatId", &R::wechatId},
        Field{"appVersion", &R::appVersion},
        Field{"sdkUID", &R::sdkUID},
        Field{"sdkAndroidID", &R::sdkAndroidID},
        Field{"channel", &R::channel},
        Field{"isNatureChannel", &R::isNatureChannel},
        Field{"type", &R::type, kRequired},
        Field{"json", &R::json},
        Field{"requestId", &R::requestId},
        Field{"clientTime", &R::clientTime},
    };
};

template <>
struct Schema<WithdrawalRequest> {
    using R = WithdrawalRequest;
    static constexpr const char* name = "RequestData_Withdrawal";
    static constexpr auto fields = std::tuple{
        Field{"uid", &R::uid, kRequired},
        Field{"wechatId", &R::wechatId},
        Field{"appVersion", &R::appVersion},
        Field{"sdkUID", &R::sdkUID},
        Field{"sdkAndroidID", &R::sdkAndroidID},
        Field{"channel", &R::channel},
        Field{"isNatureChannel", &R::isNatureChannel},
        Field{"id", &R::id, kRequired},
        Field{"type", &R::type, kRequired},
        Field{"game_version", &R::game_version},
        Field{"requestId", &R::requestId},
        Field{"clientTime", &R::clientTime},
    };
};

template <>
struct Schema<LoginAnswer> {
    using R = LoginAnswer;
    static constexpr const char* name = "LoginResultMap";
    static constexpr auto fields = std::tuple{
        Field{"time", &R::time, kRequired | kIntegerAsText},
        Field{"uid", &R::uid, kRequired},
        Field{"inviteId", &R::inviteId},
        Field{"redPackConfig", &R::redPackConfig},
        Field{"goldConfig", &R::goldConfig},
        Field{"gameData", &R::gameData, kRequired},
        Field{"gameConfig", &R::gameConfig},
        Field{"gameDataConfig", &R::gameDataConfig},
        Field{"canWithdrawal", &R::canWithdrawal},
        Field{"isUpdate", &R::isUpdate},
        Field{"updateUrl", &R::updateUrl},
        Field{"updateDesc", &R::updateDesc},
        Field{"findNewWithDraw", &R::findNewWithDraw},
        Field{"gameVersion", &R::gameVersion},
        Field{"token", &R::token},
        Field{"utcOffsetMinutes", &R::utcOffsetMinutes},
    };
    static void Check(const LoginAnswer& a) {
        if (a.utcOffsetMinutes && !IsUtcOffset(*a.utcOffsetMinutes))
            throw WireError(std::string(name) + ".utcOffsetMinutes is no zone: " + std::to_string(*a.utcOffsetMinutes));
    }
};

template <>
struct Schema<AddCoinAnswer> {
    using R = AddCoinAnswer;
    static constexpr const char* name = "AddCoinResultMap";
    static constexpr auto fields = std::tuple{
        Field{"canWithdrawal", &R::canWithdrawal},
        Field{"isUpdate", &R::isUpdate},
        Field{"updateUrl", &R::updateUrl},
        Field{"updateDesc", &R::updateDesc},
        Field{"coinNum", &R::coinNum, kRequired | kTruncate},
        Field{"addCoinNum", &R::addCoinNum, kRequired | kTruncate},
        Field{"type", &R::type, kRequired},
        Field{"spinNum", &R::spinNum},
        Field{"treeRedPackgeDayNum", &R::treeRedPackgeDayNum},
        Field{"signDayRewardList", &R::signDayRewardList},
        Field{"curLevelID", &R::curLevelID},
        Field{"totalVideoNum", &R::totalVideoNum},
        Field{"orderTotalCountForCompleted", &R::orderTotalCountForCompleted},
    };
};

template <>
struct Schema<WithdrawalAnswer> {
    using R = WithdrawalAnswer;
    static constexpr const char* name = "WwwWithdrawalResultMap";
    static constexpr auto fields = std::tuple{
        Field{"id", &R::id, kRequired},
        Field{"type", &R::type, kRequired},
        Field{"coinNum", &R::coinNum, kRequired},
        Field{"canWithdrawal", &R::canWithdrawal},
        Field{"isUpdate", &R::isUpdate},
        Field{"updateUrl", &R::updateUrl},
        Field{"updateDesc", &R::updateDesc},
        Field{"time", &R::time},
        Field{"withDraws", &R::withDraws},
        Field{"totalVideoNum", &R::totalVideoNum},
    };
};

template <>
struct Schema<ServerTimeAnswer> {
    static constexpr const char* name = "ServerTimeResult";
    static constexpr auto fields = std::tuple{Field{"time", &ServerTimeAnswer::time, kRequired | kTruncate}};
};

template <>
struct Schema<MoneyConfigAnswer> {
    static constexpr const char* name = "ConfigResultMap";
    static constexpr auto fields =
        std::tuple{Field{"red", &MoneyConfigAnswer::red}, Field{"gold", &MoneyConfigAnswer::gold}};
};

template <>
struct Schema<AdRewardAnswer> {
    static constexpr const char* name = "AdRewardResult";
    static constexpr auto fields = std::tuple{Field{"counted", &AdRewardAnswer::counted},
                                              Field{"totalVideoNum", &AdRewardAnswer::totalVideoNum, kRequired}};
};

} // namespace protocol
