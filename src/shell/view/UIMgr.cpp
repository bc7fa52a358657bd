/*
 * Opens, places and finds the scene's views and overlays. A request by name goes through the
 * opener table to the typed Open(), which looks up the layout in preDic and notes the view in
 * viewDic. Toasts, money effects and the ticker strip are created anew on each call and are not
 * entered there. Views are held by weak references, so lookups pass through liveView() before a
 * view is used.
 */
#include "shell/view/UIMgr.h"

#include "engine/audio/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "shell/overlay/EffectMoney.h"
#include "shell/overlay/FruitTipsView.h"
#include "shell/overlay/LampItem2.h"
#include "shell/overlay/TipsView.h"
#include "shell/automation/ShellCommands.h"
#include "shell/overlay/WWWLoadingView.h"

#include <algorithm>

namespace shell {
namespace {

// The manager that Instance() returns; it is weak, so it does not own the manager.
engine::Weak<UIMgr> current;

// Maps view class names to layout names. Open() finds nothing for a class without an entry here,
// even if the class was registered with RegisterView().
std::map<std::string, std::string> registry() {
    return {
        {"MainView", "MainPanel"},
        {"GameEndView", "GameEndPanel"},
        {"CanntPlayView", "CanntPlayPanel"},
        {"GardenView", "GardenPanel"},
        {"LevelView", "LevelPanel"},
        {"FruitTreePlantingView", "FruitTreePlantingPanel"},
        {"FruitTreeOrderView", "FruitTreeOrderPanel"},
        {"WaterView", "WaterPanel"},
        {"WormView", "WormPanel"},
        {"SaveBoxView", "SaveBoxPanel"},
        {"SignView", "SignPanel"},
        {"SpinView", "SpinPanel"},
        {"PrivateView", "PrivatePanel"},
        {"PersonalCenterView", "PersonalCenterPanel"},
        {"RedPackageView", "RedPackagePanel"},
        {"IDView", "IDPanel"},
        {"ChenMiView", "ChenMiPanel"},
        {"GoldWithdrawalView", "GoldWithdrawalPanel"},
        {"WWWLoadingView", "WWWLoadingPanel"},
        {"RedpackWithdrawalView", "RedpackWithdrawalPanel"},
        {"WXTXView", "WXTXPanel"},
        {"NewGuidanceView", "NewGuidancePanel"},
        {"MoneyRecordView", "MoneyRecordPanel"},
        {"UpdateView", "UpdatePanel"},
        {"FalseMoneyView", "FalseMoneyPanel"},
        {"GetMoneyView", "GetMoneyPanel"},
    };
}

} // namespace

UIMgr::UIMgr() : preDic(registry()) {}

UIMgr* UIMgr::Instance() { return current.get(); }

UIMgr* UIMgr::CreateForScene(engine::Camera* camera) {
    auto* rootObject = engine::GameObject::Create("UIRoot");
    rootObject->AddComponent<engine::RectTransform>();
    auto* canvas = rootObject->AddComponent<engine::Canvas>();
    canvas->worldCamera = camera;
    // Effects are authored in world units; the canvas is scaled to reference pixels.
    auto* effects = engine::GameObject::Create("EffectRoot", rootObject);
    effects->AddComponent<engine::WorldUnitsLayer>();
    auto* mgr = engine::GameObject::Create("UIMgr")->AddComponent<UIMgr>();
    mgr->root = rootObject;
    mgr->effectRoot = effects;
    mgr->mCamera = camera;
    engine::UiSystem::Refresh(rootObject);
    return mgr;
}

// The manager that woke last becomes the current one.
void UIMgr::Awake() { current = this; }

void UIMgr::OnDestroy() {
    // Clears the reference only if it still points here; if a newer manager has already taken
    // over, the old one's destruction must leave it in place.
    if (current.get() == this) current.reset();
}

// The table is static and built on first use, so classes can be registered before any manager
// exists, and the registrations outlast each scene's manager.
std::map<std::string, UIMgr::Opener>& UIMgr::openers() {
    static std::map<std::string, Opener> table;
    return table;
}

VIewBase* UIMgr::OpenByName(const std::string& name) {
    auto opener = openers().find(name);
    VIewBase* view = nullptr;
    if (opener == openers().end()) spdlog::info("[shell] view {} is not available; nothing opens", name);
    else view = opener->second(*this);
    // Recorded after the attempt so that "opened" carries the real outcome; it is false both for
    // an unregistered class and for an opener that returned null.
    RecordAutomationEvent("ViewRequested", engine::OrderedJson{{"view", name}, {"opened", view != nullptr}});
    return view;
}

void UIMgr::CloseByName(const std::string& name) {
    if (VIewBase* live = liveView(name)) live->Close();
    // The entry goes even when no live view was found, which also clears out stale weak
    // references.
    viewDic.erase(name);
}

// Returns null in three cases: the name was never opened, the view is gone, or its object is being
// destroyed. The last lets Open() build a new view while the old one is still going away.
VIewBase* UIMgr::liveView(const std::string& name) const {
    auto it = viewDic.find(name);
    if (it == viewDic.end()) return nullptr;
    VIewBase* v = it->second.get();
    return v && !v->gameObject()->isDestroying() ? v : nullptr;
}

// Sets the transform before the refresh, so the UI system works from the final placement.
void UIMgr::placeStretched(engine::GameObject* object) {
    object->localScale = engine::Vector3::one();
    object->localRotation = 0;
    object->localPosition = {};
    if (auto* rt = object->GetComponent<engine::RectTransform>()) rt->Stretch();
    engine::UiSystem::Refresh(object);
}

// Unlike placeStretched, this keeps the layout's own size and rotation, and only centres the
// object at unit scale.
void UIMgr::placeCentred(engine::GameObject* object) {
    object->localScale = engine::Vector3::one();
    object->localPosition = {};
    if (auto* rt = object->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, 0});
    engine::UiSystem::Refresh(object);
}

TipsView* UIMgr::ShowTips(const std::string& desc) {
    RecordAutomationEvent("Tip", engine::OrderedJson{{"text", desc}});
    auto* tips = engine::Layouts::InstantiateWith<TipsView>("TipsPanel", root.get());
    if (!tips) return nullptr;
    placeStretched(tips->gameObject());
    // The last sibling is the frontmost, so the toast appears above the views open at that moment.
    tips->gameObject()->SetAsLastSibling();
    tips->ShowTips(desc);
    return tips;
}

FruitTipsView* UIMgr::ShowTips_Fruit(engine::SpriteRef sprite, const std::string& desc, engine::Vector3 pos) {
    auto* tips = engine::Layouts::InstantiateWith<FruitTipsView>("FruitTipsPanel", root.get());
    if (!tips) return nullptr;
    placeStretched(tips->gameObject());
    tips->gameObject()->SetAsLastSibling();
    tips->ShowTips(std::move(sprite), desc, pos);
    return tips;
}

engine::GameObject* UIMgr::LoadBG(int mode) {
    engine::GameObject* bg = engine::Layouts::Instantiate("Canvas_Low_" + std::to_string(mode), nullptr);
    if (!bg) return nullptr;
    if (auto* canvas = bg->GetComponent<engine::Canvas>()) canvas->worldCamera = mCamera;
    engine::UiSystem::Refresh(bg);
    return bg;
}

WWWLoadingView* UIMgr::ShowWWWLoading() {
    // This separate reference lets repeated calls share one wait view. There is no call count: a
    // single CloseWWWLoading() closes it however many callers asked for it.
    if (auto* live = wwwLoading.get(); live && !live->gameObject()->isDestroying()) return live;
    auto* view = Open<WWWLoadingView>();
    // This may store null when the view could not open; the next call then simply tries again.
    wwwLoading = view;
    return view;
}

void UIMgr::CloseWWWLoading() {
    if (auto* live = wwwLoading.get(); live && !live->gameObject()->isDestroying()) live->Close();
    wwwLoading.reset();
}

void UIMgr::ShowMoneyEff(int ty) {
    // Kind 1 flies to the red-packet counter and kind 0 to the gold one; any other kind has no
    // target and shows nothing.
    engine::GameObject* target = ty == 1 ? redpackPos.get() : ty == 0 ? goldPos.get() : nullptr;
    if (!target) return;  // the home screen has not published its counters yet
    ShowMoneyEff(ty, target->position(), 0);
}

EffectMoney* UIMgr::ShowMoneyEff(int ty, engine::Vector3 targetPos, int ohterT) {
    // Here any kind other than 0 takes the red-packet layout, since the caller supplies the target
    // itself.
    auto* eff = engine::Layouts::InstantiateWith<EffectMoney>(ty != 0 ? "Eff_MoneyRedpack" : "Eff_MoneyGold", root.get());
    if (!eff) return nullptr;
    placeCentred(eff->gameObject());
    eff->Show(ty, targetPos, ohterT);
    // The hook comes first so that the sound setting is respected; direct playback is used only
    // while no hook is installed.
    if (playSound) playSound("coin_reward");
    else engine::Audio::PlayEffect("coin_reward");
    return eff;
}

LampItem2* UIMgr::ShowLamp() {
    auto* lamp = engine::Layouts::InstantiateWith<LampItem2>("Lamp", root.get());
    if (!lamp) return nullptr;
    placeCentred(lamp->gameObject());
    return lamp;
}

std::vector<std::string> UIMgr::OpenViewNames() const {
    std::vector<std::pair<std::size_t, std::string>> open;
    // Goes through liveView() because viewDic can still hold entries for views that closed by
    // themselves.
    for (const auto& [name, weak] : viewDic)
        if (VIewBase* v = liveView(name)) open.emplace_back(v->gameObject()->GetSiblingIndex(), name);
    // A higher sibling index is nearer the front, so the order is descending: views at indices 2
    // and 5 are listed with 5 first.
    std::sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> names;
    for (auto& [index, name] : open) names.push_back(std::move(name));
    return names;
}

} // namespace shell
