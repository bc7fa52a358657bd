/*
 * Gathers the garden screens' calls to the controller, the SDK manager, the UI manager and the
 * tutorial into small free functions, so the screens needn't handle those objects themselves. The
 * functions keep no state and look up the singleton or service on each call. Where the controller
 * or UI manager may be absent they test for it, and the call then does nothing or gives a
 * fallback. The coroutines here run only once a component starts them, and they end by calling the
 * function they were given.
 */
#include "garden/detail/GardenLinks.h"

#include "board/LevelModel.h"
#include "board/guide/NewGuidanceView.h"
#include "board/pool/PoolGameObject.h"
#include "shell/model/LvlDM.h"
#include "economy/controller/GameMgr.h"
#include "economy/ports/HostPorts.h"
#include "economy/ports/ViewPorts.h"
#include "economy/record/UserInfo.h"
#include "economy/views/RedPackageView.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "garden/GardenDM.h"
#include "sdk/SDKMgr.h"
#include "shell/asset/ResMgr.h"
#include "shell/view/UIMgr.h"

#include <spdlog/spdlog.h>

namespace garden::links {
namespace {

constexpr const char* kPlayScene = "comb";
constexpr int kHighlightOrder = 312;

// Can be null; the functions below test it before use.
economy::GameMgr* controller() { return economy::GameMgr::Instacne; }

// Waits until no view of this name is found, then runs `closed`; a vanished UI manager also ends
// the wait. The name and the callback are taken by value because the coroutine outlives the call
// that made it, and references would dangle after the first suspension.
engine::Sequence watchClosed(std::string view, std::function<void()> closed) {
    co_await engine::WaitUntil{[view] {
        shell::UIMgr* ui = shell::UIMgr::Instance();
        return !ui || !ui->FindView(view);
    }};
    closed();
}

} // namespace

GardenDM& Model() { return shell::DataModelManager::Instance().GetDataModel<GardenDM>(); }
economy::UserInfo& User() { return economy::UserInfo::Instance(); }

// `body` is by value so that it lives in the coroutine's frame across the wait; the same holds for
// AfterDelay.
engine::Sequence NextFrame(std::function<void()> body) {
    co_await engine::WaitFrame{};
    body();
}

engine::Sequence AfterDelay(float seconds, std::function<void()> body) {
    co_await engine::WaitSeconds{seconds};
    body();
}

// Accepts a null root, logged as "?", since Part also ends up here when it was given no node.
void MissingPart(const engine::GameObject* root, const char* path) {
    spdlog::error("[garden] '{}' has no part '{}'", root ? root->name() : "?", path);
}

void ClickBtn() {
    if (auto* g = controller()) g->ClickBtn();
}

void PlaySound(const std::string& clip) {
    if (auto* g = controller()) g->PlaySound(clip);
}

void Tips(const std::string& text) { engine::Services::Get<economy::ViewOpener>().ShowTips(text); }

// Without a controller the answer is false, as if offline, and no toast appears.
bool IsNet(bool tips) {
    const auto* g = controller();
    return g ? g->IsNet(tips) : false;
}

int CurLevel() { return economy::UserInfo::Instance().curLevelID; }

void Orchard(std::map<std::string, std::string> texts, std::map<std::string, long long> ints) {
    engine::Services::Get<economy::AdvertSink>().Send({"OrchardGame", std::move(texts), std::move(ints), {}});
}

void RewardVideo(const std::string& placement, std::function<void()> onReward) {
    engine::Services::Get<economy::AdvertSink>().ShowRewardVideo(placement, false, std::move(onReward));
}

void RandomInterstitial(const std::string& placement) {
    const auto* g = controller();
    // Both the chance and the delay come from the controller's adConfig, so without it no advert
    // is asked for.
    if (!g) return;
    sdk::SDKMgr::Instance()->ShowAds_rand_inter(placement, g->adConfig.p_inter_view_show, g->adConfig.t_inter_view_delay);
}

void FullScreen(const std::string& placement) { sdk::SDKMgr::Instance()->ShowAds_Full(placement); }

void Feed(const std::string& placement) {
    if (CurLevel() > 1) sdk::SDKMgr::Instance()->ShowAds_Feed(placement);
}

void CloseFeed() { sdk::SDKMgr::Instance()->Close_Feed(); }

board::NewGuidanceView* ShowGuide(int step, engine::Vector3 handPos) {
    board::NewGuidanceView* guide = board::NewGuidanceView::OpenGuide();
    // The guide may fail to open; the null then passes to the caller, whose weak reference stays
    // empty.
    if (guide) guide->Show(step, handPos, nullptr);
    return guide;
}

// Harmless to call twice or with no guide: an empty reference, or a guide already being destroyed,
// is skipped.
void CloseGuide(const engine::Weak<board::NewGuidanceView>& guide) {
    if (board::NewGuidanceView* g = guide.get(); g && !g->gameObject()->isDestroying()) g->CloseNewGuid();
}

void Highlight(engine::GameObject* target, bool on) {
    if (!target) return;
    auto* canvas = target->GetComponent<engine::Canvas>();
    // Lifting twice adds no second canvas. A target that already has one keeps its own sorting,
    // and lowering removes whichever canvas it finds, so this suits nodes without a canvas of
    // their own.
    if (on && !canvas) {
        canvas = target->AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = kHighlightOrder;
        if (shell::UIMgr* ui = shell::UIMgr::Instance()) canvas->worldCamera = ui->mCamera;
    } else if (!on && canvas) {
        engine::GameObject::Destroy(canvas);
    }
    engine::UiSystem::Refresh(target);
}

engine::SpriteRef Picture(const std::string& name) { return shell::ResMgr::Instance().LoadFuirtIcon(name); }

void FruitToast(int seed, engine::Vector3 pos) {
    if (shell::UIMgr* ui = shell::UIMgr::Instance()) ui->ShowTips_Fruit(Picture("code_" + std::to_string(seed)), "+1", pos);
}

void Effect(const std::string& name, engine::Vector3 pos) {
    board::PoolGameObject::Instance().PullEffGo(name, pos, true);
}

// `closed` runs at once if there is no owner, no UI manager or no view of the expected type.
// Otherwise it waits in a coroutine of `owner`, so the owner has to stay alive for it to run.
void OpenMilestoneRedpack(engine::Component* owner, std::function<void()> closed) {
    shell::UIMgr* ui = shell::UIMgr::Instance();
    auto* offer = ui && owner ? dynamic_cast<economy::RedPackageView*>(ui->OpenByName("RedPackageView")) : nullptr;
    if (!offer) {
        closed();
        return;
    }
    // The lucky packet (kind 2) at the garden's place (1).
    offer->SetRedpackType(2, User().curLevelID, 1);
    // Must come after the view is opened: the wait looks for its absence, and started earlier it
    // could end straight away.
    owner->StartCoroutine(watchClosed("RedPackageView", std::move(closed)));
}

void FloatingRedpack(std::function<void()> done) {
    // Without a controller `done` is dropped and never called, unlike `closed` above.
    if (auto* g = controller()) g->ClickRedpack_pf(std::move(done), 1);
}

void OpenByName(const std::string& view) {
    if (shell::UIMgr* ui = shell::UIMgr::Instance()) ui->OpenByName(view);
}

void EnterPuzzle() { board::LevelModel().EnterLvl(0); }

} // namespace garden::links
