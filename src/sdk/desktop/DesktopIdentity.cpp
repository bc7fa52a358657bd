/*
 * Keeps the desktop host's ids in members that mirror one JSON file, and signs the WeChat identity
 * for a login. Each instance method that hands out an id calls load first, which returns at once
 * while the data folder stays the same. A method that has to make an id then writes the whole set
 * back through save before returning it. DevIdentityToken stands apart: it reads no stored state
 * and signs just what it is passed.
 */
#include "sdk/desktop/DesktopIdentity.h"

#include "engine/crypto/Hmac.h"
#include "engine/storage/Paths.h"
#include "engine/util/Json.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <random>
#include <sstream>

namespace sdk {

namespace {

std::string hex(const unsigned char* data, std::size_t n) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        // High half first: byte 0xA7 gives 'a', then '7'. The bytes must be unsigned, or a value
        // above 0x7F would shift to a negative index.
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 0xF]);
    }
    return out;
}

} // namespace

std::string RandomHex(std::size_t bytes) {
    std::random_device device;
    std::string raw(bytes, '\0');
    for (auto& c : raw) c = static_cast<char>(device() & 0xFF);
    return hex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

std::filesystem::path DesktopIdentity::File() { return engine::Paths::DataDir() / "desktop_host.json"; }

void DesktopIdentity::load() {
    const auto file = File();
    // The path is remembered before the read, so a missing or broken file is tried once per
    // folder, not on every call. Edits made to the file meanwhile are not seen.
    if (file == loadedFrom_) return;
    loadedFrom_ = file;
    // Ids of the previous folder must not carry over when the new one has no file.
    deviceId_.clear();
    userId_.clear();
    wechat_ = {};
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        const auto j = engine::ParseJsonOrThrow(text.str());
        // A missing key leaves the id empty, which is what makes DeviceId or CreateAccount produce
        // one later.
        deviceId_ = j.value("deviceId", std::string{});
        userId_ = j.value("userId", std::string{});
        if (auto w = j.find("wechat"); w != j.end() && w->is_object()) {
            wechat_.openId = w->value("openId", std::string{});
            wechat_.unionId = w->value("unionId", std::string{});
            wechat_.nickName = w->value("nickName", std::string{});
            wechat_.sex = w->value("sex", 0);
            wechat_.iconUrl = w->value("iconUrl", std::string{});
            // Earlier builds named a packaged picture by file address: no avatar is downloaded from
            // a file, and other players could not see it, so the local identity has none.
            if (wechat_.iconUrl.rfind("file://", 0) == 0) wechat_.iconUrl.clear();
        }
    } catch (const std::exception& e) {
        spdlog::error("[sdk] {} does not read ({}); set aside, ids are made again", file.string(), e.what());
        // The failure may come after some fields were filled, so all are dropped rather than
        // keeping half an identity.
        deviceId_.clear();
        userId_.clear();
        wechat_ = {};
        auto aside = file;
        aside += ".bad";
        std::filesystem::rename(file, aside, ec);
    }
}

// Writes all members at once, so load must have run first; otherwise ids already stored would be
// replaced by empty ones.
void DesktopIdentity::save() const {
    engine::OrderedJson j;
    if (!deviceId_.empty()) j["deviceId"] = deviceId_;
    j["userId"] = userId_;
    if (!wechat_.empty()) {
        j["wechat"] = {{"openId", wechat_.openId},     {"unionId", wechat_.unionId}, {"nickName", wechat_.nickName},
                       {"sex", wechat_.sex},           {"iconUrl", wechat_.iconUrl}};
    }
    // After a failed write the new ids still serve this run from memory.
    if (!engine::Paths::WriteFileAtomic(File(), j.dump(2) + "\n"))
        spdlog::error("[sdk] cannot write {}", File().string());
}

std::string DesktopIdentity::DeviceId() {
    load();
    if (deviceId_.empty()) {
        deviceId_ = RandomHex(16);
        save();
    }
    return deviceId_;
}

std::string DesktopIdentity::UserId() {
    load();
    return userId_;
}

std::string DesktopIdentity::CreateAccount() {
    load();
    if (userId_.empty()) {
        // Eight random bytes make 16 hex digits, so the id has 18 characters.
        userId_ = "du" + RandomHex(8);
        save();
        spdlog::info("[sdk] desktop host: account {} created", userId_);
    }
    return userId_;
}

LocalWeChatIdentity DesktopIdentity::WeChat(bool* created) {
    load();
    if (created) *created = false;
    // Only unionId decides this: a stored identity without it is replaced whole, even if it has a
    // name.
    if (wechat_.empty()) {
        wechat_.openId = "dwo_" + RandomHex(12);
        wechat_.unionId = "dwu_" + RandomHex(12);
        // Needs unionId set above. That is 4 + 24 = 28 characters, so the name ends in its last
        // four hex digits.
        wechat_.nickName = "桌面玩家" + wechat_.unionId.substr(wechat_.unionId.size() - 4);
        wechat_.sex = 0;
        wechat_.iconUrl.clear();  // a local identity has no avatar picture: the drawn face shows
        save();
        if (created) *created = true;
        spdlog::info("[sdk] desktop host: local WeChat identity {} created", wechat_.nickName);
    }
    return wechat_;
}

std::string DevIdentityToken(const LocalWeChatIdentity& w, std::int64_t issuedAtMillis, const std::string& key) {
    const engine::OrderedJson payload = {{"unionId", w.unionId},
                                         {"openId", w.openId},
                                         {"nickName", w.nickName},
                                         {"iconUrl", w.iconUrl},
                                         {"issuedAt", issuedAtMillis}};
    // The signature covers the encoded text with its prefix, so a checker must verify that text as
    // received, not JSON it has built again.
    const std::string signedPart = "dev1." + popgrove::Base64UrlEncode(payload.dump());
    return signedPart + "." + popgrove::HmacSha256Hex(key, signedPart);
}

} // namespace sdk
