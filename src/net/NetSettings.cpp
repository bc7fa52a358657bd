#include "net/NetSettings.h"

#include "engine/util/Json.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace net {
namespace {

void fromEnv(const char* name, std::string& into) {
    if (const char* v = std::getenv(name); v && *v) into = v;
}

} // namespace

NetSettings NetSettings::Compiled() {
    NetSettings s;
    s.url_local = POPGROVE_NET_URL_LOCAL;
    s.url_test = POPGROVE_NET_URL_TEST;
    s.url_product = POPGROVE_NET_URL_PRODUCT;
    s.aesKey = POPGROVE_NET_AES_KEY;
    s.devIdentityKey = POPGROVE_NET_DEV_IDENTITY_KEY;
    s.rewardSecret = POPGROVE_NET_REWARD_SECRET;
    s.rateUrl = POPGROVE_NET_RATE_URL;
    s.appVersion = POPGROVE_APP_VERSION;
    s.packageId = POPGROVE_PACKAGE_ID;
    return s;
}

bool NetSettings::ApplyJson(const std::string& text, NetSettings& into) {
    auto j = engine::ParseJson(text);
    if (!j.is_object()) {
        spdlog::warn("[net] network settings are not a JSON object; ignored");
        return false;
    }
    auto take = [&](const char* key, std::string& field) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_string()) field = it->get<std::string>();
        else spdlog::warn("[net] network setting '{}' is not a text; ignored", key);
    };
    take("url_local", into.url_local);
    take("url_test", into.url_test);
    take("url_product", into.url_product);
    take("aes_key", into.aesKey);
    take("dev_identity_key", into.devIdentityKey);
    take("reward_secret", into.rewardSecret);
    take("rate_url", into.rateUrl);
    take("app_version", into.appVersion);
    return true;
}

void NetSettings::ApplyEnvironment(NetSettings& into) {
    std::string all;
    fromEnv("POPGROVE_SERVER_URL", all);
    if (!all.empty()) into.url_local = into.url_test = into.url_product = all;
    fromEnv("POPGROVE_URL_LOCAL", into.url_local);
    fromEnv("POPGROVE_URL_TEST", into.url_test);
    fromEnv("POPGROVE_URL_PRODUCT", into.url_product);
    fromEnv("POPGROVE_AES_KEY", into.aesKey);
    fromEnv("POPGROVE_DEV_IDENTITY_KEY", into.devIdentityKey);
    fromEnv("POPGROVE_REWARD_SECRET", into.rewardSecret);
    fromEnv("POPGROVE_RATE_URL", into.rateUrl);
}

NetSettings NetSettings::Load(const std::filesystem::path& dataDir) {
    NetSettings s = Compiled();
    std::filesystem::path file;
    if (const char* v = std::getenv("POPGROVE_NET_SETTINGS"); v && *v) file = v;
    else if (!dataDir.empty()) file = dataDir / "net.json";
    std::error_code ec;
    if (!file.empty() && std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        if (!in.is_open()) {
            spdlog::warn("[net] cannot read network settings {}", file.string());
        } else {
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ApplyJson(text, s);
        }
    }
    ApplyEnvironment(s);
    if (!s.HasKey()) spdlog::warn("[net] no valid AES key configured: credits and withdrawals will fail");
    return s;
}

} // namespace net
