/*
 * Resolves each tunable from text to a checked value. raw picks the first source that has text,
 * and Read parses it, leaving the member's default in place when the text is refused. A refused
 * environment value therefore does not fall back to the store.
 */
#include "sdk/desktop/DesktopSettings.h"

#include "engine/storage/Settings.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace sdk {

namespace {

// The raw text of a tunable: environment first, then the store (strings, or integers as text).
std::optional<std::string> raw(const char* env, const char* key) {
    // A variable that is set but empty counts as unset.
    if (const char* v = std::getenv(env); v && *v) return std::string(v);
    if (!engine::Settings::HasKey(key)) return std::nullopt;
    const std::string text = engine::Settings::GetString(key, "");
    if (!text.empty()) return text;
    // Stored as an integer (automation's settings.set with "int").
    constexpr int kMissing = -2147483647;
    // The fallback doubles as the sign that no integer is stored, so that one number cannot be a
    // setting. A stored 5 becomes "5" and passes the same checks as typed text.
    const int number = engine::Settings::GetInt(key, kMissing);
    if (number != kMissing) return std::to_string(number);
    return std::nullopt;
}

std::optional<double> number(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "3s" stops at the 's' and is refused. from_chars accepts
    // "inf" and "nan", hence the finite test.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Read passes the environment variable's name even when the text came from the store.
void bad(const char* name, const std::string& text) {
    spdlog::warn("[sdk] desktop host setting {} = '{}' does not read; using the default", name, text);
}

} // namespace

DesktopSettings DesktopSettings::Read() {
    DesktopSettings s;
    if (auto t = raw(kEnvAdSeconds, kKeyAdSeconds)) {
        auto v = number(*t);
        // Out of range is refused, not clamped: 60 is kept, 61 gives the default 3.
        if (v && *v >= 0 && *v <= 60) s.adSeconds = static_cast<float>(*v);
        else bad(kEnvAdSeconds, *t);
    }
    if (auto t = raw(kEnvVideoMode, kKeyVideoMode)) {
        if (*t == "reward") s.videoMode = VideoMode::reward;
        else if (*t == "fail") s.videoMode = VideoMode::fail;
        else if (*t == "empty") s.videoMode = VideoMode::empty;
        else if (*t == "none") s.videoMode = VideoMode::none;
        else bad(kEnvVideoMode, *t);
    }
    if (auto t = raw(kEnvWxRefuse, kKeyWxRefuse)) {
        if (*t == "1") s.wxRefuse = true;
        else if (*t == "0") s.wxRefuse = false;
        else bad(kEnvWxRefuse, *t);
    }
    if (auto t = raw(kEnvNoUserId, kKeyNoUserId)) {
        if (*t == "1") s.noUserId = true;
        else if (*t == "0") s.noUserId = false;
        else bad(kEnvNoUserId, *t);
    }
    if (auto t = raw(kEnvChannel, kKeyChannel)) s.channel = *t;
    if (auto t = raw(kEnvNatureChannel, kKeyNatureChannel)) {
        if (*t == "1") s.natureChannel = true;
        else if (*t == "0") s.natureChannel = false;
        else bad(kEnvNatureChannel, *t);
    }
    if (auto t = raw(kEnvEcpm, kKeyEcpm)) {
        auto v = number(*t);
        if (v && *v >= 0) s.ecpm = *v;
        else bad(kEnvEcpm, *t);
    }
    return s;
}

} // namespace sdk
