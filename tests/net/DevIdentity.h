// The desktop host's signed identity as the development server checks it: a WeChat identity signed
// with the `devIdentityKey` of the server's development settings (read from that file, so the tests
// and `serve --dev` never disagree about the key).
#pragma once

#include "sdk/desktop/DesktopIdentity.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

inline const std::string& DevIdentityKey() {
    static const std::string key = [] {
        std::ifstream in(POPGROVE_DEV_CONFIG);
        std::stringstream text;
        text << in.rdbuf();
        const auto config = nlohmann::json::parse(text.str(), nullptr, false, /*ignore_comments=*/true);
        if (!config.is_object() || !config.contains("devIdentityKey"))
            throw std::runtime_error("no devIdentityKey in " POPGROVE_DEV_CONFIG);
        return config["devIdentityKey"].get<std::string>();
    }();
    return key;
}

inline std::int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The login authorisation of the WeChat identity `unionId`, issued now.
inline std::string DevAuthorization(const std::string& unionId, const std::string& nickName = "测试玩家") {
    sdk::LocalWeChatIdentity w;
    w.unionId = unionId;
    w.openId = "open-" + unionId;
    w.nickName = nickName;
    return sdk::DevIdentityToken(w, NowMillis(), DevIdentityKey());
}
