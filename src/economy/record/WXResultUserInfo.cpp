/*
 * Converts the WeChat identity to and from JSON and keeps it in the settings store. Saving and
 * loading both blank the access token around the plain conversions, so ToJson and FromJson
 * themselves carry it unchanged.
 */
#include "economy/record/WXResultUserInfo.h"

#include "economy/record/JsonRead.h"
#include "economy/time/DateTime.h"
#include "engine/storage/Settings.h"

#include <spdlog/spdlog.h>

namespace economy {

// Each member is written, even at its default value, with the profile as a nested object.
engine::OrderedJson WXResultUserInfo::ToJson() const {
    engine::OrderedJson j = engine::OrderedJson::object();
    j["resultCode"] = resultCode;
    j["success"] = success;
    j["errMsg"] = errMsg;
    j["accessToken"] = accessToken;
    j["expireIn"] = expireIn;
    j["openId"] = openId;
    j["unionId"] = unionId;
    engine::OrderedJson info = engine::OrderedJson::object();
    info["nickName"] = userInfo.nickName;
    info["sex"] = userInfo.sex;
    info["iconUrl"] = userInfo.iconUrl;
    j["userInfo"] = std::move(info);
    j["hasBindBefore"] = hasBindBefore;
    return j;
}

WXResultUserInfo WXResultUserInfo::FromJson(const engine::Json& j) {
    using jsonread::Read;
    // Tested up front so that a text such as [] is reported as a bad record, not as a problem with
    // the first member.
    if (!j.is_object()) throw RecordError("the WeChat record is not a JSON object");
    WXResultUserInfo w;
    Read(j, "resultCode", w.resultCode);
    Read(j, "success", w.success);
    Read(j, "errMsg", w.errMsg);
    Read(j, "accessToken", w.accessToken);
    Read(j, "expireIn", w.expireIn);
    Read(j, "openId", w.openId);
    Read(j, "unionId", w.unionId);
    // Without a profile its fields keep their defaults; a profile that isn't an object throws in
    // Read.
    if (const auto* info = jsonread::Member(j, "userInfo")) {
        Read(*info, "nickName", w.userInfo.nickName);
        Read(*info, "sex", w.userInfo.sex);
        Read(*info, "iconUrl", w.userInfo.iconUrl);
    }
    Read(j, "hasBindBefore", w.hasBindBefore);
    return w;
}

void to_json(engine::OrderedJson& j, const WXResultUserInfo& w) { j = w.ToJson(); }
void from_json(const engine::Json& j, WXResultUserInfo& w) { w = WXResultUserInfo::FromJson(j); }

WXResultUserInfo WXResultUserInfo::ReadWechatInfo() {
    const std::string text = engine::Settings::GetString(kStoreKey, "");
    // Covers both a missing key and an empty text.
    if (text.empty()) return {};
    try {
        WXResultUserInfo w = FromJson(engine::ParseJsonOrThrow(text));
        w.accessToken.clear();
        return w;
    } catch (const std::exception& e) {
        // The time in the key keeps an earlier backup from being overwritten by a later one.
        const std::string backupKey = std::string(kStoreKey) + "_unreadable_" + std::to_string(DateTime::Now().Ticks());
        engine::Settings::SetString(backupKey, text);
        spdlog::error("[economy] stored WeChat identity unreadable ({}); using none, the old text is kept under \"{}\"",
                      e.what(), backupKey);
        return {};
    }
}

void WXResultUserInfo::SaveWechatInfo() const {
    // The token is cleared on a copy, so the live record can go on using it after the save.
    WXResultUserInfo stored = *this;
    stored.accessToken.clear();
    engine::Settings::SetString(kStoreKey, stored.ToJson().dump());
}

} // namespace economy
