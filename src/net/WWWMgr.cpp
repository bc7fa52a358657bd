#include "net/WWWMgr.h"

#include "engine/core/GameObject.h"
#include "engine/storage/Paths.h"

#include <optional>

namespace net {
namespace {

std::optional<NetSettings>& settingsSlot() {
    static std::optional<NetSettings> s;
    return s;
}
std::function<ClientIdentity()>& identitySlot() {
    static std::function<ClientIdentity()> f;
    return f;
}
// Answers arriving before the owner plugs a state in change nothing.
class IgnoringState final : public ClientState {
public:
    void SetServerTime(std::int64_t) override {}
    void SetUid(const std::string&) override {}
    void SetInviteId(const std::string&) override {}
    void SetServerRecord(const engine::Json&) override {}
    void MergeServerRecord() override {}
    void SetAdConfig(const engine::Json&) override {}
    void SetDataConfig(const engine::Json&) override {}
    void SetGameVersion(const std::string&) override {}
    void SetWithdrawalRecords(const engine::Json&) override {}
    void SetCanWithdrawal(bool) override {}
    void SetIsUpdate(int) override {}
    void SetUpdateUrl(const std::string&) override {}
    void SetUpdateDesc(const std::string&) override {}
    void CheckUpdate() override {}
    void SetGoldNum(int) override {}
    void SetRedPackageNum(int) override {}
    void SetAddGoldNum(int) override {}
    void SetAddRedpackNum(int) override {}
    void SetSpinNum(int) override {}
    void SetTreeRedPackgeDayNum(int) override {}
    void SetSignDayRewardList(const std::vector<int>&) override {}
    void SetCurLevelID(int) override {}
    void OnWithdrawSuccess(int, int) override {}
    void RaiseRefreshMoney(int) override {}
    void ShowTips(const std::string&) override {}
    void SetMoneyConfig(const engine::Json&, const engine::Json&) override {}
    void SetFalseConfigs(const engine::Json&) override {}
    void SetOtherRecordList(std::vector<Record>) override {}
};

std::unique_ptr<ClientState>& stateSlot() {
    static std::unique_ptr<ClientState> s;
    return s;
}

std::string& tokenSlot() {
    static std::string t;
    return t;
}

} // namespace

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
    auto& s = settingsSlot();
    if (!s) s = NetSettings::Load(engine::Paths::DataDir());
    return *s;
}

void WWWMgr::SetSettings(NetSettings settings) { settingsSlot() = std::move(settings); }

void WWWMgr::SetIdentitySource(std::function<ClientIdentity()> source) { identitySlot() = std::move(source); }

ClientIdentity WWWMgr::Identity() {
    auto& f = identitySlot();
    return f ? f() : ClientIdentity{};
}

void WWWMgr::SetClientState(std::unique_ptr<ClientState> state) { stateSlot() = std::move(state); }

ClientState& WWWMgr::State() {
    static IgnoringState ignoring;
    auto& s = stateSlot();
    return s ? *s : static_cast<ClientState&>(ignoring);
}

const std::string& WWWMgr::SessionToken() { return tokenSlot(); }

void WWWMgr::SetSessionToken(std::string token) { tokenSlot() = std::move(token); }

WWWMgr& WWWMgr::Instance() {
    if (WWWMgr* live = instance_.get(); live && !live->gameObject()->isDestroying()) return *live;
    auto* object = engine::GameObject::Create("WWWMgr");
    engine::GameObject::DontDestroyOnLoad(object);
    WWWMgr* mgr = object->AddComponent<WWWMgr>();
    instance_ = mgr;
    return *mgr;
}

void WWWMgr::ResetForTests() {
    settingsSlot().reset();
    identitySlot() = nullptr;
    stateSlot().reset();
    tokenSlot().clear();
    env = Env::product;
    if (WWWMgr* live = instance_.get()) engine::GameObject::Destroy(live->gameObject());
    instance_.reset();
}

} // namespace net
