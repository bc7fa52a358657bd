// Endpoint paths of the game server. The nine message paths and the reward callback follow the
// server's path prefix (the client's base URL ends in it); the rating path never has a prefix.
#pragma once

#include <string_view>

namespace protocol {

enum class Method { get, post };

namespace paths {
inline constexpr std::string_view kRequestLvl = "/record/requestData";
inline constexpr std::string_view kServerTime = "/record/sureTime";
inline constexpr std::string_view kLogin = "/login/logins";
inline constexpr std::string_view kSaveData = "/gameData/saveGameData";
inline constexpr std::string_view kConfig = "/config/configList";
inline constexpr std::string_view kAddCoin = "/coin/coinInsert";
inline constexpr std::string_view kWithdrawal = "/coin/exchange";
inline constexpr std::string_view kLamp = "/coin/gameDataLamp";
inline constexpr std::string_view kSham = "/gameData/shamInfo";
// GET ?uid=U&placement=P&transId=T&time=MS&sign=S, called by the advert network, not the client.
inline constexpr std::string_view kAdReward = "/api/ad/reward";
// Unprefixed.
inline constexpr std::string_view kRating = "/api/user/rating";
// The money-configuration query member, appended unescaped.
inline constexpr std::string_view kConfigQuery = "?game_version=";
} // namespace paths

enum class Message { login, save, config, sham, addCoin, withdrawal, lamp, serverTime, level, adReward };

struct Endpoint {
    Message message;
    std::string_view path;
    Method method;
};

// Every prefixed endpoint with its method.
inline constexpr Endpoint kEndpoints[] = {
    {Message::login, paths::kLogin, Method::post},
    {Message::save, paths::kSaveData, Method::post},
    {Message::config, paths::kConfig, Method::get},
    {Message::sham, paths::kSham, Method::get},
    {Message::addCoin, paths::kAddCoin, Method::post},
    {Message::withdrawal, paths::kWithdrawal, Method::post},
    {Message::lamp, paths::kLamp, Method::get},
    {Message::serverTime, paths::kServerTime, Method::get},
    {Message::level, paths::kRequestLvl, Method::post},
    {Message::adReward, paths::kAdReward, Method::get},
};

constexpr const Endpoint* FindEndpoint(std::string_view path) {
    for (const auto& e : kEndpoints)
        if (e.path == path) return &e;
    return nullptr;
}

constexpr std::string_view PathOf(Message m) {
    for (const auto& e : kEndpoints)
        if (e.message == m) return e.path;
    return {};
}

} // namespace protocol
