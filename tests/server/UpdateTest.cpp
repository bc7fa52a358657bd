// The update decision: the login answer's isUpdate, updateUrl and updateDesc from the client's
// version against the configured latest and lowest supported versions.
#include "server/Harness.h"

#include "economy/Updates.h"

#include <gtest/gtest.h>

using namespace popgrove::test;
using popgrove::server::compareVersions;
using popgrove::server::decideUpdate;
using popgrove::server::UpdatePolicy;

TEST(UpdateDecision, FollowsTheClientVersion) {
    // The lowest version has two parts on purpose: both 1.2 and 1.2.0 must meet it.
    const UpdatePolicy policy{"1.4.0", "1.2", "https://dl.example/popgrove.apk", "修复了已知问题"};
    const struct {
        const char* version;
        // 0 is no prompt, 1 an offered update, 2 a forced one.
        int isUpdate;
    } cases[] = {
        {"1.4.0", 0},  {"1.4", 0},   {"1.10.0", 0}, {"2", 0},                // latest or newer
        {"1.3.9", 1},  {"1.2.0", 1}, {"1.2", 1},                             // supported but not the latest
        {"1.1.99", 2}, {"0.9", 2},   {"", 2},       {"1.x", 2}, {"1..2", 2}, // too old, or cannot say
    };
    for (const auto& c : cases) {
        const auto d = decideUpdate(policy, c.version);
        EXPECT_EQ(d.isUpdate, c.isUpdate) << '"' << c.version << '"';
        // The address and the text come with both kinds of prompt and are empty without one.
        EXPECT_EQ(d.updateUrl, c.isUpdate ? policy.updateUrl : "") << c.version;
        EXPECT_EQ(d.updateDesc, c.isUpdate ? policy.updateDesc : "") << c.version;
    }
    EXPECT_EQ(decideUpdate({}, "0.0.1").isUpdate, 0) << "no configured version, no prompt";
    EXPECT_EQ(decideUpdate({"1.4.0", "", "u", "d"}, "0.1").isUpdate, 1) << "no lowest version: never forced";
    // Negative means the first is older. Compared as text, "1.10" would sort before "1.9".
    EXPECT_LT(compareVersions("1.9", "1.10"), 0);
    // Absent parts count as zero.
    EXPECT_EQ(compareVersions("1.0.0", "1"), 0);
}

// The same decision through a running server: with latest 2.0.0 and lowest 1.5.0, the three
// clients are current, behind but supported, and too old.
TEST(UpdateDecision, LoginAnswerCarriesItAndCreditsDoNot) {
    TestServer srv("sqlite", [](popgrove::server::ServerConfig& c) {
        c.update = {"2.0.0", "1.5.0", "https://dl.example/p.apk", "新版本"};
    });
    for (const auto& [version, expected] :
         std::vector<std::pair<std::string, int>>{{"2.0.0", 0}, {"1.6", 1}, {"1.0.0", 2}}) {
        TestPlayer pl(srv.port(), "wx-update-" + version);
        // Set before login(), whose answer is decided from it.
        pl.appVersion = version;
        const ojson d = pl.login();
        // `d` is const, and indexing a const JSON value needs an object that has the key, so
        // anything else stops the test here.
        ASSERT_TRUE(d.is_object()) << version;
        EXPECT_EQ(d["isUpdate"], expected) << version;
        EXPECT_EQ(d["updateUrl"], expected ? "https://dl.example/p.apk" : "") << version;
        EXPECT_EQ(d["updateDesc"], expected ? "新版本" : "") << version;
        // Even the client that must update gets no prompt in a credit's answer.
        if (expected == 2) {
            const ojson credit = parse(pl.addCoin(9));
            if (credit.contains("data")) {
                EXPECT_EQ(credit["data"]["isUpdate"], 0) << "the prompt comes with the login";
            }
        }
    }
}

TEST(UpdateDecision, SettingsRefuseVersionsTheyCannotCompare) {
    auto cfg = popgrove::server::loadConfig("");
    // The key and the verifier stay the same in all three cases; the last one passes, so the
    // earlier refusals come from the versions alone.
    cfg.aesKey = std::string(32, 'k');
    cfg.identityVerifier = "trusting";
    cfg.update = {"1.2.x", "", "", ""};
    EXPECT_THROW(popgrove::server::validate(cfg), std::runtime_error);
    // With these two, a client on the latest version would itself be too old.
    cfg.update = {"1.2", "1.3", "", ""};
    EXPECT_THROW(popgrove::server::validate(cfg), std::runtime_error) << "lowest newer than latest";
    cfg.update = {"1.3", "1.2", "", ""};
    EXPECT_NO_THROW(popgrove::server::validate(cfg));
}
