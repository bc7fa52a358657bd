/*
 * Builds the level loader's sources, then drives start-up to a single readiness signal. Awake
 * claims the one-instance slot, measures the screen and creates the loader. Start sets the
 * catalogue update going, and its completion begins two label preloads, each adding one to
 * resLoadCompNum when it ends. The second one calls the function held in resLoadComplete. Pictures
 * loaded by path take a separate route with their own cache, while element sprites and sounds go
 * through AddressMgr.
 */
#include "shell/asset/ResMgr.h"

#include "config/table/LocalModelManager.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/storage/Paths.h"
#include "engine/util/Random.h"
#include "shell/asset/AddressMgr.h"
#include "shell/model/DataModelBase.h"

#include <spdlog/spdlog.h>

namespace shell {
namespace {

engine::Weak<ResMgr>& instance() {
    static engine::Weak<ResMgr> mgr;
    return mgr;
}

ResMgr::LevelRequester& requester() {
    static ResMgr::LevelRequester r;
    return r;
}

// Screen height that offsetHeight is scaled to, whatever the device's real height.
constexpr float kReferenceHeight = 1920;

config::LevelSources MakeSources() {
    config::LevelSources s;
    // A text already cached by AddressMgr reaches done before this call returns; otherwise it
    // arrives on a later frame. A failed load answers false with an empty text, so the caller gets
    // a reply either way.
    s.catalogue = [](const std::string& key, config::TextCompletion done) {
        AddressMgr::Instance().LoadAssetAsync<TextAsset>(key, [done](bool ok, AddressMgr::Ref<TextAsset> asset) {
            if (ok && asset) done(true, asset->text);
            else done(false, "");
        });
    };
    // Read when a request is made, so the request layer may plug in after start-up.
    s.server = [](int start, int end, config::TextCompletion done) {
        if (auto& r = requester()) r(start, end, std::move(done));
        else done(false, "");
    };
    s.persistentFolder = engine::Paths::PersistentDataPath();
    s.builtInLv0 = [] { return engine::Resources::LoadText("Levels/lv_0"); };
    s.random = [](int lo, int hi) { return engine::Random::Range(lo, hi); };
    // The catalogue the board plays with, read at each check (automation may swap it).
    s.elements = [] {
        // These pointers do not own the rows, so the list is good only while the rows themselves
        // stay alive.
        std::vector<const config::ElementInfo_General*> rows;
        auto& tables = DataModelManager::Instance().localModelMgr();
        for (const auto& row : tables.GetElementInfo_GeneralModelInstance().GetAllElements()) rows.push_back(row.get());
        return rows;
    };
    return s;
}

} // namespace

ResMgr::ResMgr() = default;
ResMgr::~ResMgr() = default;

ResMgr& ResMgr::Instance() {
    // The weak reference does not keep the manager alive, so once it is empty the next access
    // builds a new object.
    if (auto* mgr = instance().get()) return *mgr;
    auto* object = engine::GameObject::Create("ResMgr");
    return *object->AddComponent<ResMgr>();
}

bool ResMgr::Exists() { return instance().Exists(); }

void ResMgr::SetLevelRequester(LevelRequester r) { requester() = std::move(r); }

void ResMgr::Awake() {
    if (auto* other = instance().get(); other && other != this) {
        spdlog::info("ResMgr: a second copy removes itself");
        // Start tests this flag, so a copy whose Start still runs does not begin a second update
        // and preload.
        duplicate_ = true;
        engine::GameObject* object = gameObject();
        // The copy's object goes with it unless it carries other parts of its scene.
        if (object->components().size() == 1) engine::GameObject::Destroy(object);
        else engine::GameObject::Destroy(this);
        return;
    }
    instance() = this;
    engine::GameObject* object = gameObject();
    if (object->parent()) object->SetParent(nullptr, true);
    engine::GameObject::DontDestroyOnLoad(object);
    targetFrameRate_ = 60;

    safeArea = engine::Screen::safeArea();
    const float screenHeight = static_cast<float>(engine::Screen::height());
    const float cut = screenHeight - safeArea.height;
    // Converts the cut from device to reference pixels. With a screen height of 2400 and a safe
    // area of 2280, cut is 120, the scale is 2400 / 1920 = 1.25 and offsetHeight becomes 96.
    // Without a cut it stays 0.
    if (cut > 0 && screenHeight > 0) offsetHeight = cut / (screenHeight / kReferenceHeight);

    levels_ = std::make_unique<config::LevelLoader>(MakeSources());
}

void ResMgr::Start() {
    if (duplicate_) return;
    auto& address = AddressMgr::Instance();
    address.Init();
    // The flag is read after Init and covers an update that has already finished, since
    // OnUpdateEvent is called only once and a late listener would wait forever. The listener holds
    // a weak reference because the manager may be gone by then.
    if (address.isCompleteUpdate) {
        OnAddressUpdateComplete(true);
    } else {
        engine::Weak<ResMgr> self = this;
        address.OnUpdateEvent.push_back([self](bool result) {
            if (auto* mgr = self.get()) mgr->OnAddressUpdateComplete(result);
        });
    }
    StartCoroutine(WarmEffects());
}

void ResMgr::OnDestroy() {
    // A duplicate being destroyed must not clear the slot that still points to the surviving
    // manager.
    if (instance().get() == this) instance().reset();
}

// Runs as a coroutine, one name per frame after a short delay. The first name, "eff_putong_1", is
// resolved as "Prefab/eff/eff_putong_1". A missing template is logged and skipped, so
// warmedEffects can end below the length of effList.
engine::Sequence ResMgr::WarmEffects() {
    co_await engine::WaitSeconds{0.1f};
    for (const char* name : effList) {
        // One template per frame, as an awaited asynchronous load would.
        if (engine::Resources::Resolve(std::string("Prefab/eff/") + name)) ++warmedEffects;
        else spdlog::warn("ResMgr: effect template Prefab/eff/{} is missing", name);
        co_await engine::WaitFrame{};
    }
}

// The result is only logged; both preloads start even when it is false. Lists that are already
// cached call back at once, so readiness can be reached before this method returns.
void ResMgr::OnAddressUpdateComplete(bool result) {
    spdlog::info("OnAddressUpdateComplete : {}", result ? "True" : "False");
    engine::Weak<ResMgr> self = this;
    auto& address = AddressMgr::Instance();
    address.LoadAssetsAsync<engine::Sprite>(eleSpriteLabel, [self](bool, AddressMgr::ListRef<engine::Sprite>) {
        if (auto* mgr = self.get()) mgr->OnPreloadEnded();
    });
    address.LoadAssetsAsync<engine::AudioClip>(soundLabel, [self](bool, AddressMgr::ListRef<engine::AudioClip>) {
        if (auto* mgr = self.get()) mgr->OnPreloadEnded();
    });
}

void ResMgr::OnPreloadEnded() {
    // A failed preload counts too: missing pictures and sounds load on demand later.
    ++resLoadCompNum;
    // Testing for exactly 2 makes the preloads trigger the callback once, whereas isReady stays
    // true for any higher count.
    if (resLoadCompNum == 2) CheckReady();
}

// The function stays in the slot after it is called, so a later CheckReady while ready calls it
// again.
void ResMgr::OnResReady(std::function<void()> complete) {
    resLoadComplete = std::move(complete);
    if (isReady() && resLoadComplete) resLoadComplete();
}

void ResMgr::CheckReady() {
    if (isReady() && resLoadComplete) resLoadComplete();
}

engine::SpriteRef ResMgr::LoadEleSprite(const std::string& resName) {
    return AddressMgr::Instance().LoadAsset<engine::Sprite>(resName);
}

engine::AudioClipRef ResMgr::LoadSound(const std::string& resName) {
    return AddressMgr::Instance().LoadAsset<engine::AudioClip>(resName);
}

// The sprite gets the file's location and its size; no pixels are read into it here.
engine::SpriteRef ResMgr::LoadTexture(const std::string& resName) {
    if (auto it = textures_.find(resName); it != textures_.end()) return it->second;
    engine::SpriteRef sprite;
    const std::string path = "Texture/" + resName;
    if (auto file = engine::Resources::Resolve(path)) {
        if (auto size = engine::PngSize(*file)) {
            auto s = std::make_shared<engine::Sprite>();
            s->key = resName;
            s->file = *file;
            s->width = size->first;
            s->height = size->second;
            sprite = s;
        } else {
            spdlog::warn("ResMgr: {} is not a PNG picture", path);
        }
    } else {
        spdlog::warn("ResMgr: no picture {}", path);
    }
    // Failures are stored as null too, so a missing or unreadable picture is searched for and
    // warned about once, and a file added later under that name is not picked up.
    textures_.emplace(resName, sprite);
    return sprite;
}

engine::SpriteRef ResMgr::LoadFuirtIcon(const std::string& resName) { return LoadTexture(resName); }
engine::SpriteRef ResMgr::LoadSpinIcon(const std::string& resName) { return LoadTexture(resName); }

} // namespace shell
