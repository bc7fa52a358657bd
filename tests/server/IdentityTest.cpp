// Identity at login: the dev verifier takes only tokens signed with its key, players are filed under
// the verified identity (never under what the body claims), and the trusting verifier is never a
// default.
#include "server/Harness.h"

#include "api/Hmac.h"
#include "api/Identity.h"

#include <gtest/gtest.h>

using namespace popgrove::test;
namespace server = popgrove::server;

namespace {

class Identity : public ::testing::TestWithParam<std::string> {};

ojson loginBody(const std::string& authorization, const std::string& wechatId = "wx-claimed") {
    return ojson{{"uid", ""},           {"wechatId", wechatId},
                 {"wechatName", "n"},   {"appVersion", "1.0.0"},
                 {"sdkAndroidID", "d"}, {"sdkUID", "s"},
                 {"channel", "test"},   {"isNatureChannel", true},
                 {"iconUrl", ""},       {"authorization", authorization}};
}

TEST_P(Identity, DevVerifierTakesOnlyItsOwnTokens) {
    TestServer srv(GetParam());
    HttpConn c(srv.port());
    const std::string good = devToken("union-1");
    const size_t dot = good.rfind('.');
    const std::string otherPayload =
        "dev1." + server::base64UrlEncode(R"({"unionId":"union-2"})") + good.substr(dot); // old signature
    auto signedHead = [](const std::string& head) { return head + "." + server::hmacSha256Hex(kIdentityKey, head); };
    struct Case {
        const char* name;
        std::string token;
        int status;
    };
    const Case cases[] = {
        {"good", good, 200},
        {"absent", "", 401},
        {"signed with another key", devToken("union-1", "another-identity-key-01"), 401},
        {"payload swapped", otherPayload, 401},
        {"signature cut", good.substr(0, dot + 10), 401},
        {"other scheme", "dev2" + good.substr(4), 401},
        {"no payload", signedHead("dev1."), 401},
        {"payload not JSON", signedHead("dev1." + server::base64UrlEncode("not json")), 401},
        {"no unionId", signedHead("dev1." + server::base64UrlEncode(R"({"openId":"o"})")), 401},
        {"not base64url", signedHead("dev1.@@@@"), 401},
    };
    for (const auto& k : cases) {
        Reply r = c.post("/login/logins", loginBody(k.token).dump());
        EXPECT_EQ(r.status, k.status) << k.name;
        EXPECT_EQ(parse(r)["success"], k.status == 200) << k.name;
    }
}

TEST_P(Identity, PlayersAreFiledByTheVerifiedIdentity) {
    TestServer srv(GetParam());
    HttpConn c(srv.port());
    auto uidOf = [&](const std::string& token, const std::string& claimed) {
        ojson j = parse(c.post("/login/logins", loginBody(token, claimed).dump()));
        return j.value("success", false) ? j["data"]["uid"].get<std::string>() : std::string();
    };
    const std::string a = uidOf(devToken("union-a"), "wx-claimed");
    const std::string b = uidOf(devToken("union-b"), "wx-claimed"); // the same claimed id in the body
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(uidOf(devToken("union-a"), "union-b"), a);
}

TEST(IdentityConfig, TheTrustingVerifierIsNeverADefault) {
    server::ServerConfig c = server::loadConfig("");
    c.aesKey = kKey;
    EXPECT_TRUE(c.identityVerifier.empty());
    EXPECT_THROW(server::validate(c), std::runtime_error);
    c.identityVerifier = "dev";
    EXPECT_THROW(server::validate(c), std::runtime_error); // no key
    c.devIdentityKey = kIdentityKey;
    EXPECT_NO_THROW(server::validate(c));

    // The development settings use the dev verifier with the desktop host's key, and the reward secret.
    server::ServerConfig dev = server::loadConfig(sourceDir() + "/server/config/dev.json");
    EXPECT_EQ(dev.identityVerifier, "dev");
    EXPECT_EQ(dev.devIdentityKey, "popgrove-dev-identity-key-0001");
    EXPECT_EQ(dev.rewardCallbackSecret, "popgrove-dev-reward-secret-0001");
    EXPECT_NO_THROW(server::validate(dev));
    // The shipped example documents every member and loads as it is.
    EXPECT_NO_THROW(server::loadConfig(sourceDir() + "/server/config/popgrove-server.example.json"));
}

INSTANTIATE_TEST_SUITE_P(Backends, Identity, ::testing::Values("sqlite", "postgresql"));

} // namespace
