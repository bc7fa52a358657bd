#include "api/Identity.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

namespace popgrove::server {
namespace {

std::string text(const ojson& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

class TrustingVerifier final : public IdentityVerifier {
public:
    TrustingVerifier() {
        spdlog::warn("[identity] the trusting verifier is in use: logins are NOT checked, any client can claim "
                     "any WeChat id. For development only; plug in a real verifier for a deployment.");
    }

    std::optional<VerifiedIdentity> verify(const ojson& req) override {
        VerifiedIdentity id;
        std::string wx = text(req, "wechatId");
        std::string device = text(req, "sdkAndroidID");
        if (!wx.empty() && wx.size() <= 128) id.key = "wx:" + wx;
        else if (!device.empty() && device.size() <= 128) id.key = "device:" + device;
        else return std::nullopt;
        id.nickName = text(req, "wechatName").substr(0, 64);
        id.iconUrl = text(req, "iconUrl").substr(0, 512);
        return id;
    }

    std::string name() const override { return "trusting"; }
};

}  // namespace

std::unique_ptr<IdentityVerifier> makeTrustingVerifier() { return std::make_unique<TrustingVerifier>(); }

std::unique_ptr<IdentityVerifier> makeVerifier(const std::string& name) {
    if (name == "trusting") return makeTrustingVerifier();
    throw std::runtime_error("unknown identity verifier \"" + name + "\"");
}

}  // namespace popgrove::server
