#include "net/WWWMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/storage/Paths.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <optional>
#include <random>

namespace net {
namespace {

struct State {
    std::optional<NetSettings> settings;
    std::string token;
    std::int64_t serverOffsetMs = 0;
};

std::int64_t deviceClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Registers the clean-up with the service registry on first touch, so one reset clears the layer.
State& state() {
    static State s;
    static const bool hooked = [] {
        engine::Services::OnReset([] { WWWMgr::ResetForTests(); });
        return true;
    }();
    (void)hooked;
    return s;
}

class NoIdentity final : public IdentitySource {
public:
    ClientIdentity Current() const override {
        if (!said_) spdlog::warn("[net] no identity source installed: requests carry empty ids");
        said_ = true;
        return {};
    }

private:
    mutable bool said_ = false;
};

} // namespace

IdentitySource& IdentitySource::Fallback() {
    static NoIdentity fallback;
    return fallback;
}

std::string WWWMgr::baseUrl() {
    const NetSettings& s = Settings();
    switch (env) {
        case Env::local: return s.url_local;
        case Env::test: return s.url_test;
        case Env::product: return s.url_product;
    }
    return {};
}

const char* WWWMgr::EnvName(Env e) {
    switch (e) {
        case Env::local: return "local";
        case Env::test: return "test";
        case Env::product: return "product";
    }
    return "unknown";
}

const NetSettings& WWWMgr::Settings() {
    auto& s = state().settings;
    if (!s) s = NetSettings::Load(engine::Paths::DataDir());
    return *s;
}

void WWWMgr::SetSettings(NetSettings settings) { state().settings = std::move(settings); }

ClientIdentity WWWMgr::Identity() { return engine::Services::Get<IdentitySource>().Current(); }

const std::string& WWWMgr::SessionToken() { return state().token; }

void WWWMgr::SetSessionToken(std::string token) { state().token = std::move(token); }

std::string WWWMgr::NewRequestId() {
    static thread_local std::mt19937_64 draw{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (int half = 0; half < 2; ++half)
        for (std::uint64_t v = draw(), i = 0; i < 16; ++i, v >>= 4) id.push_back(kDigits[v & 15]);
    return id;
}

std::int64_t WWWMgr::ServerClockMs() { return deviceClockMs() + state().serverOffsetMs; }

void WWWMgr::NoteServerTime(std::int64_t serverMs) { state().serverOffsetMs = serverMs - deviceClockMs(); }

WWWMgr& WWWMgr::Instance() {
    if (WWWMgr* live = instance_.get(); live && !live->gameObject()->isDestroying()) return *live;
    auto* object = engine::GameObject::Create("WWWMgr");
    engine::GameObject::DontDestroyOnLoad(object);
    WWWMgr* mgr = object->AddComponent<WWWMgr>();
    instance_ = mgr;
    return *mgr;
}

void WWWMgr::ResetForTests() {
    State& s = state();
    s.settings.reset();
    s.token.clear();
    s.serverOffsetMs = 0;
    env = Env::product;
    if (WWWMgr* live = instance_.get()) engine::GameObject::Destroy(live->gameObject());
    instance_.reset();
}

} // namespace net
