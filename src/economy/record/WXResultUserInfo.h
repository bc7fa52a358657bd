// The WeChat identity: the result of a WeChat authorisation, kept under the settings key
// "WechatData". `unionId` identifies the player to the server; nickName and iconUrl are shown.
//
// The access token is never written to the device: the stored copy always has it empty, and a
// token found in an older stored text is dropped on reading.
#pragma once

#include "engine/util/Json.h"

#include <cstdint>
#include <string>

namespace economy {

struct WXUserInfo {
    std::string nickName;
    std::int32_t sex = 0;
    std::string iconUrl;
};

struct WXResultUserInfo {
    std::int32_t resultCode = 0;
    bool success = false;
    std::string errMsg;
    std::string accessToken;  // in memory only
    std::int32_t expireIn = 0;
    std::string openId;
    std::string unionId;
    WXUserInfo userInfo;
    bool hasBindBefore = false;

    // The stored record; an empty record when nothing (or an unreadable text) is stored.
    static WXResultUserInfo ReadWechatInfo();
    // Writes the record under "WechatData" with the access token left out.
    void SaveWechatInfo() const;

    // Members in order; `accessToken` is written as given (the store path blanks it).
    engine::OrderedJson ToJson() const;
    // Throws RecordError or nlohmann exceptions on a text of the wrong shape.
    static WXResultUserInfo FromJson(const engine::Json& j);

    static constexpr const char* kStoreKey = "WechatData";
};

void to_json(engine::OrderedJson& j, const WXResultUserInfo& w);
void from_json(const engine::Json& j, WXResultUserInfo& w);

} // namespace economy
