// Costs of the request layer on this machine: building and encrypting a protected body, reading a
// login answer, and a whole message round trip over loopback (send, worker transfer, main-loop
// completion) against a minimal in-process server.
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/http/HttpClient.h"
#include "net/LoopbackServer.h"
#include "net/Messages.h"
#include "net/WWWMgr.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

using namespace net;

namespace {

ClientIdentity identity();

class BenchIdentity final : public IdentitySource {
public:
    ClientIdentity Current() const override { return identity(); }
};

ClientIdentity identity() {
    ClientIdentity who;
    who.uid = "u-123456";
    who.wechatId = "oXyz-union-0001";
    who.sdkUID = "sdk-42";
    who.sdkAndroidID = "a1b2c3d4e5f6";
    who.channel = "store";
    return who;
}

void setUp(const std::string& url) {
    NetSettings s;
    s.url_local = s.url_test = s.url_product = url;
    s.aesKey = "e4c07b19f25ad863b1e0f74c29d5a6b8";
    s.appVersion = "0.1.0";
    WWWMgr::SetSettings(s);
    engine::Services::Emplace<IdentitySource, BenchIdentity>();
}

void BM_AddCoinBodyEncrypted(benchmark::State& state) {
    setUp("http://127.0.0.1:1");
    RequestData_AddCoin d;
    d.type = 5;
    d.json = engine::OrderedJson{{"ecpm", 12.5}, {"snowflakeId", "sf-1"}, {"codeId", "c"}, {"platform", "p"}};
    const ClientIdentity who = identity();
    for (auto _ : state) {
        auto body = WWWBase::Encrypt(WWWAddCoin::PlainBody(d, who, "0.1.0"));
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_AddCoinBodyEncrypted);

const char* kLogin = R"({"success":true,"data":{"time":"1700000000123","uid":"srv-uid","inviteId":"inv-9",
  "gameData":{"curLevelID":7,"goldNum":120,"seedCodeNumDic":{"mkeys":[1,2],"mvalues":[3,4]}},
  "gameConfig":{"openSplash":0},"gameDataConfig":{"moneyP":10000},"canWithdrawal":true,"isUpdate":0,
  "updateUrl":"","updateDesc":"","findNewWithDraw":[{"typeId":1,"type":1,"price":"0.3","createAt":1700000000000}],
  "gameVersion":"A","token":"t0k3n"}})";

void BM_LoginRoundTripLoopback(benchmark::State& state) {
    LoopbackServer server;
    LoopbackServer::Reply r;
    r.body = kLogin;
    server.Route("/login/logins", r);
    engine::Engine::Reset();
    setUp(server.Url());
    for (auto _ : state) {
        bool done = false;
        std::make_shared<WWWLogin>([&](bool ok, std::string) { done = ok || true; })->SendData();
        while (!done) engine::Engine::Step(engine::Engine::kHeadlessFrame);
    }
    engine::HttpClient::Shutdown();
    engine::Services::Reset();
    engine::Engine::Reset();
}
BENCHMARK(BM_LoginRoundTripLoopback)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    spdlog::set_level(spdlog::level::warn);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
