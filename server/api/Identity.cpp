/*
 * Turns a login request into the key a player is filed under, either by taking the ids it claims
 * or by checking a signed token. makeVerifier picks the way from the config, and signDevToken
 * builds the tokens that DevVerifier accepts, so the two must keep the same layout. Both verifiers
 * cut the nickname and icon address to the same limits but refuse an id that is too long, since a
 * cut id could match another player's.
 */
#include "api/Identity.h"

#include "api/Hmac.h"
#include "config/ServerConfig.h"
#include "storage/Text.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

namespace popgrove::server {
namespace {

constexpr size_t kIdMax = 128;
constexpr size_t kTokenMax = 4096;
// Kept of a nickname (characters) and of an icon address (bytes, cut between characters).
constexpr size_t kNameChars = 64;
constexpr size_t kIconMax = 512;

// A missing member and one that is not a string both read as empty, so callers need one test for
// both.
std::string text(const ojson& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

class TrustingVerifier final : public IdentityVerifier {
public:
    TrustingVerifier() {
        spdlog::warn("[identity] the trusting verifier is in use: logins are NOT checked, any client can claim "
                     "any WeChat id. For tests only; use \"dev\" or a real verifier.");
    }

    std::optional<VerifiedIdentity> verify(const ojson& req) override {
        VerifiedIdentity id;
        std::string wx = text(req, "wechatId");
        std::string device = text(req, "sdkAndroidID");
        // A WeChat id over the limit counts as absent and the device id is tried next. The
        // prefixes keep equal texts of the two kinds apart.
        if (!wx.empty() && wx.size() <= kIdMax) id.key = "wx:" + wx;
        else if (!device.empty() && device.size() <= kIdMax) id.key = "device:" + device;
        else return std::nullopt;
        id.nickName = cutCharacters(text(req, "wechatName"), kNameChars);
        id.iconUrl = cutText(text(req, "iconUrl"), kIconMax);
        return id;
    }

    std::string name() const override { return "trusting"; }
};

class DevVerifier final : public IdentityVerifier {
public:
    explicit DevVerifier(std::string key) : key_(std::move(key)) {}

    std::optional<VerifiedIdentity> verify(const ojson& req) override {
        const std::string token = text(req, "authorization");
        if (token.size() > kTokenMax || token.rfind("dev1.", 0) != 0) return std::nullopt;
        const size_t dot = token.rfind('.');
        // The prefix has its dot at index 4, so a last dot there means there is no signature part.
        // Past this test dot - 5 cannot wrap below zero.
        if (dot <= 4) return std::nullopt;
        const std::string_view signedPart(token.data(), dot);
        // The signature covers the prefix and the still encoded payload, and is checked before
        // anything is decoded. In "dev1.abc.<hex>" the last dot is at 8, the signed part is
        // "dev1.abc" and the payload "abc".
        if (!sameSecret(hmacSha256Hex(key_, signedPart), std::string_view(token).substr(dot + 1))) return std::nullopt;
        auto payload = base64UrlDecode(std::string_view(token).substr(5, dot - 5));
        if (!payload) return std::nullopt;
        // With exceptions off, bad JSON comes back as a discarded value.
        ojson claims = ojson::parse(*payload, nullptr, false);
        if (claims.is_discarded() || !claims.is_object()) return std::nullopt;
        std::string unionId = text(claims, "unionId");
        if (unionId.empty() || unionId.size() > kIdMax) return std::nullopt;
        VerifiedIdentity id;
        id.key = "wx:" + unionId;
        id.nickName = cutCharacters(text(claims, "nickName"), kNameChars);
        id.iconUrl = cutText(text(claims, "iconUrl"), kIconMax);
        return id;
    }

    std::string name() const override { return "dev"; }

private:
    std::string key_;
};

} // namespace

std::unique_ptr<IdentityVerifier> makeTrustingVerifier() { return std::make_unique<TrustingVerifier>(); }

std::unique_ptr<IdentityVerifier> makeDevVerifier(std::string key) {
    return std::make_unique<DevVerifier>(std::move(key));
}

std::unique_ptr<IdentityVerifier> makeVerifier(const ServerConfig& cfg) {
    if (cfg.identityVerifier == "dev") return makeDevVerifier(cfg.devIdentityKey);
    if (cfg.identityVerifier == "trusting") return makeTrustingVerifier();
    throw std::runtime_error(fmt::format("unknown identity verifier \"{}\"", cfg.identityVerifier));
}

std::string signDevToken(const std::string& key, const ojson& claims) {
    std::string head = "dev1." + base64UrlEncode(claims.dump());
    return head + "." + hmacSha256Hex(key, head);
}

} // namespace popgrove::server
