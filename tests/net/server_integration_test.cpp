// The client's messages against the real game server (`popgrove-server serve --dev`) on
// loopback with a fresh data folder: login, configuration, credits, a withdrawal, a save and a
// level download, with the session token and the development key.
#include "net/NetFixture.h"

#include "net/LevelSource.h"
#include "net/Messages.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

extern char** environ;

using namespace net;

namespace {

class ServerProcess {
public:
    ServerProcess() {
        char pattern[] = "/tmp/popgrove-net-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        dir_ = pattern;
        log_ = dir_ / "server.log";
        std::string bin = POPGROVE_SERVER_BINARY, data = (dir_ / "data").string();
        std::vector<std::string> args = {bin, "serve", "--dev", "--listen", "127.0.0.1:0", "--data", data};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        int rc = posix_spawn(&pid_, bin.c_str(), &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) throw std::runtime_error("cannot start " + bin);
        // The server logs the port it bound ("listening on 127.0.0.1:PORT").
        std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
        for (int i = 0; i < 1000 && port_ == 0; ++i) {
            std::ifstream in(log_);
            std::stringstream text;
            text << in.rdbuf();
            std::smatch m;
            std::string s = text.str();
            if (std::regex_search(s, m, listening)) port_ = std::stoi(m[1]);
            else std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    int port() const { return port_; }
    std::string Log() const {
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path dir_, log_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace

class RealServerTest : public NetTest {
protected:
    ServerProcess real;

    void SetUp() override {
        NetTest::SetUp();
        ASSERT_GT(real.port(), 0) << real.Log();
        NetSettings s = WWWMgr::Settings();
        s.url_local = s.url_test = s.url_product = "http://127.0.0.1:" + std::to_string(real.port());
        WWWMgr::SetSettings(s);
        who.uid.clear();  // a new player: the server assigns the uid
    }

    Outcome Send(const std::function<void(WWWBase::Completion)>& send) {
        Outcome o;
        send(o.callback());
        EXPECT_TRUE(PumpUntilRan(o, 10)) << real.Log();
        return o;
    }
    std::string Value(const std::string& name) const {
        for (auto it = state->calls.rbegin(); it != state->calls.rend(); ++it)
            if (it->rfind(name + " ", 0) == 0) return it->substr(name.size() + 1);
        return {};
    }
};

TEST_F(RealServerTest, LoginConfigureCreditWithdrawSaveAndDownloadLevels) {
    ASSERT_TRUE(Send([](auto cb) { std::make_shared<WWWLogin>(cb)->SendData(); }).ok) << real.Log();
    const std::string uid = Value("SetUid");
    ASSERT_FALSE(uid.empty());
    EXPECT_FALSE(Value("SetServerTime").empty());
    EXPECT_NE(Value("SetServerRecord").find("curLevelID"), std::string::npos);
    EXPECT_FALSE(WWWMgr::SessionToken().empty());
    who.uid = uid;

    auto time = std::make_shared<WWWServerTime>();
    time->SendData();
    ASSERT_TRUE(PumpUntil([&] { return !time->isRequesting; }, 10));
    EXPECT_FALSE(Value("SetServerTime").empty());

    ASSERT_TRUE(Send([](auto cb) { std::make_shared<WWWShamInfo>(cb)->SendData(); }).ok);
    ASSERT_TRUE(Send([](auto cb) { std::make_shared<WWWMoneyConfig>(cb)->SendData(); }).ok);
    EXPECT_NE(Value("SetMoneyConfig").find("redpackLimit"), std::string::npos);
    ASSERT_TRUE(Send([](auto cb) { std::make_shared<WWWLamp>(cb)->SendData(); }).ok);

    // Level pass: gold and the next level from the server.
    ASSERT_TRUE(Send([](auto cb) {
                    RequestData_AddCoin d;
                    d.type = 9;
                    std::make_shared<WWWAddCoin>(cb)->SendData(d);
                }).ok);
    EXPECT_EQ(Value("SetCurLevelID"), "2");
    EXPECT_GT(std::stoi(Value("SetGoldNum")), 0);

    // The new-player red packet, then the first red-packet tier with it.
    ASSERT_TRUE(Send([](auto cb) {
                    RequestData_AddCoin d;
                    d.type = 1;
                    d.json = engine::OrderedJson{{"index", 0}};
                    std::make_shared<WWWAddCoin>(cb)->SendData(d);
                }).ok);
    const int coupons = std::stoi(Value("SetRedPackageNum"));
    EXPECT_GT(coupons, 0);
    Outcome cash = Send([](auto cb) {
        RequestData_Withdrawal d;
        d.id = 1;
        d.type = 1;
        d.game_version = "A";
        std::make_shared<WWWWithdrawal>(cb)->SendData(d);
    });
    ASSERT_TRUE(cash.ok) << real.Log();
    EXPECT_LT(std::stoi(Value("SetRedPackageNum")), coupons);
    EXPECT_EQ(Value("OnWithdrawSuccess"), "1,1");
    EXPECT_NE(Value("SetWithdrawalRecords").find("\"typeId\":1"), std::string::npos);

    // A second use of the same tier today is refused: nothing changes, the toast shows.
    state->calls.clear();
    Outcome again = Send([](auto cb) {
        RequestData_Withdrawal d;
        d.id = 1;
        d.type = 1;
        std::make_shared<WWWWithdrawal>(cb)->SendData(d);
    });
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(Value("SetRedPackageNum"), "");
    EXPECT_EQ(Value("ShowTips"), WWWWithdrawal::kFailTips);

    engine::OrderedJson save;
    save["orderTotalCount"] = 2;
    save["uid"] = uid;
    save["appVersion"] = "1.2.3";
    ASSERT_TRUE(Send([&](auto cb) {
                    RequestData_SaveData d;
                    d.dataJson = save.dump();
                    std::make_shared<WWWSaveUserData>(cb)->SendData(d);
                }).ok);

    Outcome level;
    MakeLevelServerSource()(1, 20, level.callback());
    ASSERT_TRUE(PumpUntilRan(level, 10));
    ASSERT_TRUE(level.ok);
    auto block = engine::Json::parse(level.text, nullptr, false);
    ASSERT_TRUE(block.is_object()) << level.text.substr(0, 200);
    EXPECT_TRUE(block.contains("list"));
}

TEST_F(RealServerTest, ProtectedMessagesWithoutTheSessionAreRefused) {
    // No login: no token, so the server's session check refuses the credit.
    Outcome o = Send([](auto cb) {
        RequestData_AddCoin d;
        d.type = 9;
        std::make_shared<WWWAddCoin>(cb)->SendData(d);
    });
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.text, "");
    EXPECT_EQ(Value("SetGoldNum"), "");
}
