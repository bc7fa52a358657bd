// The first minute of the game end to end: the headless client (online) against the real game
// server: consent, the identity offer, the title screen's manual and automatic logins, each login
// failure back to the manual state with its toast, the update prompt, the single scene load, and
// the sound and music switches across a restart.
#include "AutomationSession.h"
#include "net/ServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace login_test {

using engine::OrderedJson;

namespace {

const char* kUntilEntering = R"({"cmd":"login.until","states":["entering","manual","updatePrompt"],"seconds":20})";
const char* kUntilGone = R"({"cmd":"login.until","states":["gone"],"seconds":30})";
const char* kState = R"({"cmd":"login.state"})";
const char* kViews = R"({"cmd":"views"})";
const char* kEvents = R"({"cmd":"events"})";
const char* kAfterStartDelay = R"({"cmd":"advance","seconds":0.6})";
// The frames that start the login panel (it starts on the frame after the scene was built).
const char* kFirstFrames = R"({"cmd":"advance","seconds":0.05})";
// The play scene opens its level screen once the level is built.
const char* kSceneFrames = R"({"cmd":"advance","seconds":0.5})";

std::string Set(const std::string& key, int value) {
    return R"({"cmd":"settings.set","key":")" + key + R"(","int":)" + std::to_string(value) + "}";
}
std::string Get(const std::string& key) { return R"({"cmd":"settings.get","key":")" + key + R"("})"; }
std::string Click(const std::string& view, const std::string& field) {
    return R"({"cmd":"click","view":")" + view + R"(","field":")" + field + R"("})";
}

// Consent given and the identity offer answered: the panel goes straight to its 0.5 s wait.
std::vector<std::string> Returning(std::vector<std::string> rest) {
    std::vector<std::string> lines = {Set("HasPrivate", 1), Set("IDOffered", 1)};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

std::vector<std::string> Tips(const OrderedJson& eventsAnswer) {
    std::vector<std::string> tips;
    for (const auto& e : eventsAnswer["events"])
        if (e["name"] == "Tip") tips.push_back(e["data"]["text"].get<std::string>());
    return tips;
}

int Count(const OrderedJson& eventsAnswer, const std::string& name) {
    int n = 0;
    for (const auto& e : eventsAnswer["events"]) n += e["name"] == name;
    return n;
}

bool Has(const OrderedJson& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class DataDir {
public:
    DataDir() {
        char pattern[] = "/tmp/popgrove-login-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        path = pattern;
    }
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string args() const { return "--online --data-dir " + path; }
    std::string path;
};

// One development server for the suite; one with update versions the client (0.1.0) is below.
class Login : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new ServerProcess();
        ::setenv("POPGROVE_AD_SECONDS", "0", 1);
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        ASSERT_GT(server_->port(), 0) << server_->Log();
        Point(server_->port());
    }
    static void Point(int port) {
        ::setenv("POPGROVE_SERVER_URL", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);
    }
    static inline ServerProcess* server_ = nullptr;
};

// Settings as `serve --dev` has them, with some members changed.
std::string ServerConfigWith(const std::string& dir, const OrderedJson& changes) {
    std::ifstream in(POPGROVE_DEV_CONFIG);
    std::string dev((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    OrderedJson cfg = OrderedJson::parse(dev, nullptr, true, /*ignore_comments=*/true);
    cfg.update(changes);
    const std::string file = dir + "/server.json";
    std::ofstream(file) << cfg.dump();
    return file;
}

} // namespace

TEST_F(Login, FirstStartAsksConsentThenOffersTheIdCheckThenLogsInAndARestartNeedsNoTap) {
    DataDir dir;
    auto first = RunSession({kFirstFrames,
                             kViews,
                             kState,
                             Click("PrivateView", "btn_private"),
                             kEvents,
                             Click("PrivateView", "btn_ok"),
                             kViews,
                             Click("IDView", "btn_skip"),
                             kViews,
                             Click("ChenMiView", "btn_ok"),
                             R"({"cmd":"advance","seconds":0.4})",
                             kState,
                             R"({"cmd":"advance","seconds":0.2})",
                             kState,
                             R"({"cmd":"login.tap"})",
                             kUntilEntering,
                             kUntilGone,
                             kSceneFrames,
                             kViews,
                             Get("HasPrivate"),
                             Get("IDOffered"),
                             R"({"cmd":"settings.get","key":"HasID","string":""})"},
                            dir.args());
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.answers.size(), 22u);
    EXPECT_EQ(first.answers[1]["views"], OrderedJson::parse(R"(["PrivateView"])")) << "consent comes first";
    EXPECT_EQ(first.answers[2]["shown"], false) << "the title waits behind the consent";
    EXPECT_EQ(Count(first.answers[4], "OpenURL"), 1) << "the privacy policy opens as a page";
    EXPECT_EQ(first.answers[6]["views"], OrderedJson::parse(R"(["IDView"])")) << "then the identity offer";
    EXPECT_EQ(first.answers[8]["views"], OrderedJson::parse(R"(["ChenMiView"])")) << "skipping shows the notice";
    EXPECT_EQ(first.answers[11]["state"], "waiting") << "0.5 s before the title shows";
    EXPECT_EQ(first.answers[13]["state"], "manual") << "no remembered identity: the login button";
    EXPECT_EQ(first.answers[13]["loginShown"], true);
    EXPECT_EQ(first.answers[13]["progressShown"], false);
    EXPECT_EQ(first.answers[15]["state"], "entering") << first.answers[15].dump();
    EXPECT_EQ(first.answers[16]["state"], "gone") << "the play scene replaced the login scene";
    EXPECT_TRUE(Has(first.answers[18]["views"], "LevelView")) << first.answers[18].dump();
    EXPECT_EQ(first.answers[19]["int"], 1);
    EXPECT_EQ(first.answers[20]["int"], 1);
    EXPECT_EQ(first.answers[21]["string"], "") << "a skipped check stores no marker";

    // The identity is remembered: no consent, no offer, no tap.
    auto second =
        RunSession({kFirstFrames, kViews, R"({"cmd":"advance","seconds":0.42})", kState,
                    R"({"cmd":"advance","seconds":0.1})", kState, kUntilEntering, kUntilGone, kSceneFrames, kViews},
                   dir.args());
    ASSERT_EQ(second.answers.size(), 10u);
    EXPECT_EQ(second.answers[1]["views"], OrderedJson::array());
    EXPECT_EQ(second.answers[3]["state"], "waiting");
    EXPECT_NE(second.answers[5]["state"], "manual");
    EXPECT_EQ(second.answers[5]["loginShown"], false);
    EXPECT_EQ(second.answers[5]["progressShown"], true);
    EXPECT_EQ(second.answers[6]["state"], "entering");
    EXPECT_EQ(second.answers[7]["state"], "gone");
    EXPECT_TRUE(Has(second.answers[9]["views"], "LevelView"));
}

TEST_F(Login, AValidNumberStoresOnlyTheMarkerAndTheLoginGoesOn) {
    DataDir dir;
    auto r = RunSession(
        {Set("HasPrivate", 1), R"({"cmd":"advance","seconds":0.1})", kViews,
         R"({"cmd":"type","view":"IDView","field":"input_id","text":"000000000000000001"})", Click("IDView", "btn_ok"),
         R"({"cmd":"type","view":"IDView","field":"input_name","text":"张三"})",
         R"({"cmd":"type","view":"IDView","field":"input_id","text":"000000000000000000"})", Click("IDView", "btn_ok"),
         R"({"cmd":"type","view":"IDView","field":"input_id","text":"00000010000000000x"})", Click("IDView", "btn_ok"),
         kEvents, kViews, R"({"cmd":"settings.get","key":"HasID","string":""})", kAfterStartDelay, kState},
        dir.args());
    ASSERT_EQ(r.answers.size(), 15u);
    EXPECT_EQ(r.answers[2]["views"], OrderedJson::parse(R"(["IDView"])"));
    EXPECT_EQ(Tips(r.answers[10]), (std::vector<std::string>{"请输入姓名！", "身份证号输入有误！", "绑定成功！"}));
    EXPECT_EQ(r.answers[11]["views"], OrderedJson::array());
    EXPECT_EQ(r.answers[12]["string"], "1") << "only the marker";
    EXPECT_EQ(r.answers[14]["state"], "manual");
}

TEST_F(Login, DecliningTheConsentQuits) {
    DataDir dir;
    auto r = RunSession({kFirstFrames, Click("PrivateView", "btn_close"), kViews}, dir.args());
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.answers.size(), 2u) << "nothing is read after the game quit";
    EXPECT_EQ(r.answers[1]["ok"], true);
}

TEST_F(Login, EachFailureEndsOnTheManualStateWithItsToast) {
    const struct {
        const char* name;
        std::vector<std::string> before;
        std::string toast;
        bool downServer;
    } cases[] = {
        {"authorisation refused", {Set("sdk_wx_refuse", 1)}, "授权登录失败！", false},
        {"no SDK user id", {Set("sdk_no_uid", 1)}, "请检查网络连接是否通畅", false},
        {"server down", {}, "登录服务器失败，请稍后再试", true},
    };
    for (const auto& c : cases) {
        DataDir dir;
        if (c.downServer) Point(1); // nothing listens on port 1
        std::vector<std::string> lines = c.before;
        for (const char* l : {kAfterStartDelay, R"({"cmd":"login.tap"})", kUntilEntering, kEvents, kState})
            lines.push_back(l);
        auto r = RunSession(Returning(lines), dir.args());
        Point(server_->port());
        ASSERT_EQ(r.answers.size(), lines.size() + 2) << c.name;
        const auto& state = r.answers[r.answers.size() - 1];
        EXPECT_EQ(state["state"], "manual") << c.name;
        EXPECT_EQ(state["loginShown"], true) << c.name;
        EXPECT_EQ(state["progressShown"], false) << c.name;
        EXPECT_EQ(state["fill"], 0) << c.name;
        EXPECT_EQ(Tips(r.answers[r.answers.size() - 2]), std::vector<std::string>{c.toast}) << c.name;
    }
}

TEST_F(Login, AFailureIsRecoverableWithTheNextTap) {
    DataDir dir;
    auto r = RunSession(Returning({Set("sdk_wx_refuse", 1), kAfterStartDelay, R"({"cmd":"login.tap"})", kUntilEntering,
                                   Set("sdk_wx_refuse", 0), R"({"cmd":"login.tap"})", kUntilEntering, kUntilGone}),
                        dir.args());
    ASSERT_EQ(r.answers.size(), 10u);
    EXPECT_EQ(r.answers[5]["state"], "manual");
    EXPECT_EQ(r.answers[8]["state"], "entering");
    EXPECT_EQ(r.answers[9]["state"], "gone");
}

TEST_F(Login, AServerRefusalEndsOnTheManualState) {
    // A server that answers, but refuses the login: the desktop host signs its token with a key the
    // server does not know.
    DataDir dir;
    ::setenv("POPGROVE_DEV_IDENTITY_KEY", "not-the-development-key", 1);
    auto r = RunSession(Returning({kAfterStartDelay, R"({"cmd":"login.tap"})", kUntilEntering, kEvents, kState}),
                        dir.args());
    ::unsetenv("POPGROVE_DEV_IDENTITY_KEY");
    ASSERT_EQ(r.answers.size(), 7u);
    EXPECT_EQ(r.answers[6]["state"], "manual");
    EXPECT_EQ(r.answers[6]["loginShown"], true);
    EXPECT_EQ(Tips(r.answers[5]), std::vector<std::string>{"登录服务器失败，请稍后再试"});
}

TEST_F(Login, AnOptionalUpdateGoesOnOnlyAfterItsCloseAForcedOneNever) {
    DataDir serverDir;
    for (const auto& [latest, lowest, forced] :
         std::vector<std::tuple<std::string, std::string, bool>>{{"9.0.0", "0.0.1", false}, {"9.0.0", "8.0", true}}) {
        ServerProcess updating(ServerConfigWith(serverDir.path, {{"latestClientVersion", latest},
                                                                 {"lowestClientVersion", lowest},
                                                                 {"updateUrl", "https://dl.example/popgrove.apk"},
                                                                 {"updateDesc", "新版本带来了新的关卡"}}));
        ASSERT_GT(updating.port(), 0) << updating.Log();
        Point(updating.port());
        DataDir dir;
        auto r =
            RunSession(Returning({kAfterStartDelay, R"({"cmd":"login.tap"})", kUntilEntering, kViews,
                                  R"({"cmd":"fields","view":"UpdateView"})", Click("UpdateView", "btn_update"),
                                  R"({"cmd":"advance","seconds":4})", kState, kEvents, Click("UpdateView", "btn_close"),
                                  R"({"cmd":"login.until","states":["gone"],"seconds":4})"}),
                       dir.args());
        ASSERT_EQ(r.answers.size(), 13u);
        EXPECT_EQ(r.answers[4]["state"], "updatePrompt");
        EXPECT_EQ(r.answers[5]["views"], OrderedJson::parse(R"(["UpdateView"])"));
        bool closeShown = true;
        std::string desc;
        for (const auto& f : r.answers[6]["fields"]) {
            if (f["name"] == "btn_close") closeShown = f["shown"];
            if (f["name"] == "tx_desc") desc = f["text"];
        }
        EXPECT_EQ(closeShown, !forced);
        EXPECT_EQ(desc, "新版本带来了新的关卡");
        EXPECT_EQ(r.answers[9]["state"], "updatePrompt") << "the prompt holds the flow";
        EXPECT_EQ(Count(r.answers[10], "OpenURL"), 1) << "the download page opens; the prompt stays";
        EXPECT_EQ(r.answers[11]["ok"], !forced);
        EXPECT_EQ(r.answers[12]["state"], forced ? "updatePrompt" : "gone");
    }
    Point(server_->port());
}

TEST_F(Login, TheSceneLoadsOnceWhetherTheSplashClosesOrTheTimerRunsOut) {
    for (const char* adSeconds : {"0", "60"}) {
        ::setenv("POPGROVE_AD_SECONDS", adSeconds, 1);
        DataDir dir;
        auto r = RunSession(Returning({kAfterStartDelay, R"({"cmd":"login.tap"})", kUntilEntering,
                                       R"({"cmd":"login.until","states":["splash","gone"],"seconds":20})",
                                       R"({"cmd":"advance","seconds":9})", kState, R"({"cmd":"advance","seconds":2})",
                                       kState, R"({"cmd":"advance","seconds":11})", kEvents}),
                            dir.args());
        ::setenv("POPGROVE_AD_SECONDS", "0", 1);
        ASSERT_EQ(r.answers.size(), 12u) << adSeconds;
        const bool splashCloses = std::string(adSeconds) == "0";
        EXPECT_EQ(r.answers[7]["open"], !splashCloses) << "a splash that stays holds the scene until 10 s";
        EXPECT_EQ(r.answers[9]["open"], false) << adSeconds;
        EXPECT_EQ(Count(r.answers[11], "LoadScene_Comb"), 1) << adSeconds;
    }
}

TEST_F(Login, SoundAndMusicSwitchesChangeWhatIsHeardAndPersist) {
    DataDir dir;
    const char* kAudio = R"({"cmd":"audio"})";
    auto first = RunSession(
        Returning({kAfterStartDelay, R"({"cmd":"login.tap"})", kUntilEntering, kUntilGone,
                   R"({"cmd":"open","view":"PersonalCenterView"})", kAudio, Click("PersonalCenterView", "btn_sound"),
                   kAudio, Click("PersonalCenterView", "btn_music"), kAudio, Get("Sound"), Get("Music")}),
        dir.args());
    ASSERT_EQ(first.answers.size(), 14u);
    const int before = first.answers[7]["effectsPlayed"];
    EXPECT_EQ(first.answers[7]["musicVolume"], 1);
    EXPECT_EQ(first.answers[9]["effectsPlayed"], before + 1) << "the click of turning sound off is still heard";
    EXPECT_EQ(first.answers[11]["effectsPlayed"], before + 1) << "with sound off, clicks are silent";
    EXPECT_EQ(first.answers[11]["musicVolume"], 0) << "music off mutes it at once";
    EXPECT_EQ(first.answers[12]["int"], 0);
    EXPECT_EQ(first.answers[13]["int"], 0);

    auto second = RunSession({kAfterStartDelay, kAudio, Get("Sound"), Get("Music"),
                              R"({"cmd":"login.until","states":["gone"],"seconds":30})",
                              R"({"cmd":"open","view":"PersonalCenterView"})", Click("PersonalCenterView", "btn_sound"),
                              kAudio, Get("Sound")},
                             dir.args());
    ASSERT_EQ(second.answers.size(), 9u);
    EXPECT_EQ(second.answers[1]["musicVolume"], 0) << "the controller starts muted";
    EXPECT_EQ(second.answers[2]["int"], 0);
    EXPECT_EQ(second.answers[3]["int"], 0);
    EXPECT_EQ(second.answers[8]["int"], 1) << "turning it on again writes 1";
}

TEST_F(Login, DebugEntryOpensOnEveryFifthTapWhenConfigured) {
    for (const int open : {0, 1}) {
        DataDir serverDir;
        ServerProcess configured(ServerConfigWith(serverDir.path, {{"gameConfig", {{"openDebugPage", open}}}}));
        ASSERT_GT(configured.port(), 0) << configured.Log();
        Point(configured.port());
        DataDir dir;
        std::vector<std::string> lines = {kAfterStartDelay,
                                          R"({"cmd":"login.tap"})",
                                          kUntilEntering,
                                          kUntilGone,
                                          R"({"cmd":"open","view":"PersonalCenterView"})",
                                          kEvents,
                                          R"({"cmd":"fields","view":"PersonalCenterView"})"};
        const std::size_t firstTap = lines.size() + 2;
        for (int tap = 1; tap <= 10; ++tap) {
            lines.push_back(Click("PersonalCenterView", "btn_debug"));
            lines.push_back(kEvents);
        }
        auto r = RunSession(Returning(lines), dir.args());
        ASSERT_EQ(r.answers.size(), lines.size() + 2) << open;
        for (const auto& f : r.answers[firstTap - 1]["fields"]) {
            if (f["name"] == "btn_debug") {
                EXPECT_EQ(f["shown"], open == 1);
            }
        }
        for (int tap = 1; tap <= 10; ++tap) {
            const auto& click = r.answers[firstTap + 2 * (tap - 1)];
            const auto& events = r.answers[firstTap + 2 * (tap - 1) + 1];
            EXPECT_EQ(click["ok"], open == 1) << tap;
            EXPECT_EQ(Count(events, "DebugPage"), open == 1 && tap % 5 == 0 ? 1 : 0) << "tap " << tap;
        }
    }
    Point(server_->port());
}

} // namespace login_test
