// Avatars end to end: the desktop host's WeChat identity names a picture on a loopback HTTP server;
// after the real login the home screen's and the personal centre's avatars show it. A picture that
// does not download or does not decode leaves the drawn face, and the log says why.
#include "AutomationSession.h"
#include "net/LoopbackServer.h"
#include "net/ServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace avatar_test {

namespace {

using Json = engine::OrderedJson;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The `fields` entry named `name`; null when absent.
Json Field(const Json& answer, const std::string& name) {
    if (!answer.contains("fields")) return nullptr;
    for (const auto& f : answer["fields"])
        if (f["name"] == name) return f;
    return nullptr;
}

class Avatars : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.port(), 0) << server.Log();
        ::setenv("POPGROVE_SERVER_URL", ("http://127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
        ::setenv("POPGROVE_AES_KEY", "e4c07b19f25ad863b1e0f74c29d5a6b8", 1);
        dir = std::filesystem::temp_directory_path() / ("popgrove-avatar-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        LoopbackServer::Reply png;
        png.body = ReadFile(std::filesystem::path(POPGROVE_APP_FIXTURES) / "avatar.png");
        png.contentType = "image/png";
        pictures.Route("/me.png", png);
        LoopbackServer::Reply broken = png; // its header, then the picture cut off
        broken.body.resize(png.body.size() / 3);
        pictures.Route("/broken.png", broken);
    }
    void TearDown() override {
        ::unsetenv("POPGROVE_SERVER_URL");
        ::unsetenv("POPGROVE_AES_KEY");
        std::filesystem::remove_all(dir);
    }

    // A first start whose desktop identity has its avatar at `path` of the picture server; runs
    // `lines` after the login and returns their answers.
    SessionResult Play(const std::string& path, const std::vector<std::string>& lines) {
        url = pictures.Url() + path;
        const Json identity = {{"userId", ""},
                               {"wechat",
                                {{"openId", "dwo_avatar"},
                                 {"unionId", "dwu_avatar_" + std::to_string(::getpid())},
                                 {"nickName", "小林"},
                                 {"sex", 1},
                                 {"iconUrl", url}}}};
        std::ofstream(dir / "desktop_host.json") << identity.dump();
        std::vector<std::string> all = {R"({"cmd":"net.wait","max":20})", R"({"cmd":"advance","seconds":0.2})"};
        all.insert(all.end(), lines.begin(), lines.end());
        auto r = RunOnlineSession(all, "--data-dir " + dir.string(), (dir / "client.log").string());
        log = ReadFile(dir / "client.log");
        EXPECT_EQ(r.status, 0) << log;
        EXPECT_EQ(r.answers.size(), all.size()) << log;
        r.answers.erase(r.answers.begin(), r.answers.begin() + std::min<std::ptrdiff_t>(2, r.answers.size()));
        return r;
    }

    ServerProcess server;
    LoopbackServer pictures;
    std::filesystem::path dir;
    std::string url, log;
};

const std::string kHome = R"({"cmd":"fields","view":"MainView"})";
// The tutorial of a first start holds the home screen's buttons: the centre is opened directly.
const std::string kOpenCentre = R"({"cmd":"open","view":"PersonalCenterView"})";
const std::string kCentre = R"({"cmd":"fields","view":"PersonalCenterView"})";

} // namespace

TEST_F(Avatars, TheLoggedInPlayersPictureShowsOnTheHomeScreenAndInThePersonalCentre) {
    const auto r = Play("/me.png", {kHome, kOpenCentre, R"({"cmd":"advance","seconds":0.2})", kCentre});
    ASSERT_EQ(r.answers.size(), 4u) << log;
    const Json head = Field(r.answers[0], "head");
    ASSERT_FALSE(head.is_null()) << r.answers[0].dump() << log;
    EXPECT_EQ(head["shown"], true);
    EXPECT_EQ(head["picture"], url) << "the downloaded picture, not the drawn face";
    EXPECT_EQ(head["size"], Json::array({200, 200}));
    const Json icon = Field(r.answers[3], "im_icon");
    ASSERT_FALSE(icon.is_null()) << r.answers[1].dump() << r.answers[3].dump() << log;
    EXPECT_EQ(icon["picture"], url);
    EXPECT_EQ(pictures.Count(), 1u) << "downloaded once, then taken from the cache";
    EXPECT_EQ(log.find("is not shown"), std::string::npos) << log;
}

TEST_F(Avatars, APictureThatDoesNotArriveOrDoesNotDecodeLeavesTheDrawnFace) {
    struct Case {
        const char* path;
        const char* logged;
    };
    for (const Case& c : {Case{"/missing.png", "did not download: HTTP 404"},
                          Case{"/broken.png", "is not shown: it does not decode"}}) {
        const auto r = Play(c.path, {kHome, kOpenCentre, R"({"cmd":"advance","seconds":0.2})", kCentre});
        ASSERT_EQ(r.answers.size(), 4u) << log;
        EXPECT_EQ(Field(r.answers[0], "head")["picture"], "ui_home_avatar") << c.path;
        EXPECT_EQ(Field(r.answers[3], "im_icon")["picture"], "ui_head_default") << c.path;
        EXPECT_NE(log.find(url + " " + c.logged), std::string::npos) << c.path << ":\n" << log;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
}

} // namespace avatar_test
