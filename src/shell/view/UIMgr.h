// UIMgr: the scene's view manager. Opens views by class from their layouts under the UI root (at
// most one live instance per class), and shows the shared overlays: toasts, the fruit toast, the
// money effect, the ticker strip, the scene background and the network-wait view. One per scene,
// created with it (CreateForScene); Instance() is the current scene's. Effects taken for the
// interface hang under effectRoot: a world-units layer of the root, drawn with the UI canvas.
// Main thread only.
//
// Views are keyed by class name without namespaces; preDic maps each to its layout under
// "Prefab/ui/". Open returns null (with a log line) when the class is not registered or its layout
// is missing or does not bind. A subsystem registers its view classes once at start-up
// (RegisterView) so that code which cannot include them, and automation, opens them by name.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"
#include "shell/view/VIewBase.h"

#include <spdlog/spdlog.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace shell {

class TipsView;
class FruitTipsView;
class EffectMoney;
class LampItem2;
class WWWLoadingView;

class UIMgr : public engine::Component {
public:
    static UIMgr* Instance();
    // Builds the scene's UI root canvas (facing `camera`) and its manager.
    static UIMgr* CreateForScene(engine::Camera* camera);

    engine::Weak<engine::GameObject> root;
    // Under root, first child: world objects (effects) at world scale, sorting with the UI.
    engine::Weak<engine::GameObject> effectRoot;
    engine::Weak<engine::Camera> mCamera;
    // Set by the home screen: the gold and red-packet counters, the garden button, the cash button.
    engine::Weak<engine::GameObject> goldPos, redpackPos, gardPos, btnMoney;
    std::map<std::string, engine::Weak<VIewBase>> viewDic;
    const std::map<std::string, std::string> preDic;
    engine::Weak<WWWLoadingView> wwwLoading;

    UIMgr();

    template <class T>
    T* Open() {
        const std::string name = engine::DemangledName(typeid(T).name());
        if (VIewBase* live = liveView(name)) return static_cast<T*>(live);
        auto pre = preDic.find(name);
        if (pre == preDic.end()) {
            spdlog::error("[shell] no layout registered for view {}", name);
            return nullptr;
        }
        T* view = engine::Layouts::InstantiateWith<T>(pre->second, root.get());
        if (!view) return nullptr;
        placeStretched(view->gameObject());
        view->gameObject()->SetAsLastSibling();
        // The base's Open: a view class may declare its own static Open() that opens through here.
        static_cast<VIewBase*>(view)->Open();
        viewDic[name] = engine::Weak<VIewBase>(view);
        return view;
    }

    // Makes OpenByName(class name) open T. Registering a class again changes nothing.
    template <class T>
    static void RegisterView() {
        openers()[engine::DemangledName(typeid(T).name())] = [](UIMgr& mgr) -> VIewBase* { return mgr.Open<T>(); };
    }
    static bool IsViewRegistered(const std::string& name) { return openers().count(name) != 0; }
    // Opens a registered view class by name. Every request is recorded for automation as a
    // "ViewRequested" event ({"view", "opened"}); a class nobody registered is logged and opens
    // nothing (null).
    VIewBase* OpenByName(const std::string& name);
    void CloseByName(const std::string& name);

    template <class T>
    void Close() {
        const std::string name = engine::DemangledName(typeid(T).name());
        if (VIewBase* live = liveView(name)) live->Close();
        viewDic.erase(name);
    }

    // Also recorded for automation as a "Tip" event ({"text"}).
    TipsView* ShowTips(const std::string& desc);
    FruitTipsView* ShowTips_Fruit(engine::SpriteRef sprite, const std::string& desc, engine::Vector3 pos);
    engine::GameObject* LoadBG(int mode);
    WWWLoadingView* ShowWWWLoading();
    void CloseWWWLoading();
    void ShowMoneyEff(int ty);
    EffectMoney* ShowMoneyEff(int ty, engine::Vector3 targetPos, int ohterT);
    LampItem2* ShowLamp();

    // The open views, front first (automation and tests).
    std::vector<std::string> OpenViewNames() const;
    VIewBase* FindView(const std::string& name) const { return liveView(name); }

    // How overlays play a sound by name; the application controller routes it through its sound
    // setting. Default: the effects source.
    static inline std::function<void(const std::string&)> playSound;

    void Awake() override;
    void OnDestroy() override;

private:
    using Opener = VIewBase* (*)(UIMgr&);
    static std::map<std::string, Opener>& openers();

    VIewBase* liveView(const std::string& name) const;
    // Unit scale, no rotation, zero position, filling the parent.
    static void placeStretched(engine::GameObject* object);
    static void placeCentred(engine::GameObject* object);
};

} // namespace shell
