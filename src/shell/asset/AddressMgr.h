// AddressMgr: the game's asset manager over the packaged-asset loader. It initialises and updates
// the catalogue once, loads assets by key (one) or label (a list), blocking or asynchronously, and
// caches every loaded asset for the process under "<kind>_<name>" (one asset) and
// "<kind>_<label>_loadkey" (a label's list; each member is also cached under its own name).
//
// A persistent object named "AddressMgr", created on first access; asynchronous loads run as step
// sequences on it and complete on later frames. Cached assets are never evicted. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "shell/asset/AddressLoading.h"
#include "shell/asset/AssetLoader.h"

#include <spdlog/spdlog.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shell {

class AddressMgr : public engine::Component {
public:
    template <class T>
    using Ref = std::shared_ptr<const T>;
    template <class T>
    using ListRef = std::shared_ptr<const std::vector<Ref<T>>>;

    // The manager, created (with the packaged catalogue loader) on first access.
    static AddressMgr& Instance();
    static bool Exists();

    bool isManualUpdateCatalogs = true;
    bool isCompleteUpdate = false;
    // Called once, with true, when the catalogue update has finished.
    std::vector<std::function<void(bool)>> OnUpdateEvent;
    std::map<std::string, std::vector<std::unique_ptr<IAddressLoading>>> allAALoadingDic;
    std::map<std::string, std::any> allResDic;

    // Starts the catalogue initialisation and update (once; later calls do nothing).
    void Init();

    template <class T>
    static std::string GetResKey(const std::string& key, bool isResName) {
        return std::string(AssetKind<T>::name) + "_" + key + (isResName ? "" : "_loadkey");
    }

    // Cached asset of that name, else a blocking load by key (cached on success); null when none.
    template <class T>
    Ref<T> LoadAsset(const std::string& key) {
        if (auto cached = GetRes<T>(key, false)) return cached;
        auto asset = std::static_pointer_cast<const T>(loader().LoadNow(AssetKind<T>::type, key));
        if (asset) allResDic[GetResKey<T>(key, true)] = asset;
        return asset;
    }

    // Cached list of that label, else a blocking load of every asset with it; null when none.
    template <class T>
    ListRef<T> LoadAssets(const std::string& key) {
        if (auto cached = GetMoreRes<T>(key, false)) return cached;
        NamedAssets assets = loader().LoadAllNow(AssetKind<T>::type, key);
        if (assets.empty()) return nullptr;
        return CacheList<T>(key, assets);
    }

    // Cached: onComplete(true, asset) before returning. Otherwise a load state machine calls it on a
    // later frame; a loaded asset is cached under its name first.
    template <class T>
    void LoadAssetAsync(const std::string& key, std::function<void(bool, Ref<T>)> onComplete) {
        if (auto cached = GetRes<T>(key, false)) {
            onComplete(true, cached);
            return;
        }
        auto& loading = Track<T>(key, false);
        auto sequence = loading.LoadOne(loader(), [this, key, onComplete](bool ok, Ref<T> asset) {
            if (ok && asset) allResDic[GetResKey<T>(key, true)] = asset;
            if (onComplete) onComplete(ok, asset);
        });
        loading.routine = StartCoroutine(std::move(sequence));
    }

    // The same for a label; on success the list is cached under the label and each member by name.
    template <class T>
    void LoadAssetsAsync(const std::string& key, std::function<void(bool, ListRef<T>)> onComplete) {
        if (auto cached = GetMoreRes<T>(key, false)) {
            onComplete(true, cached);
            return;
        }
        auto& loading = Track<T>(key, true);
        auto sequence = loading.LoadList(loader(), [this, key, onComplete](bool ok, ListRef<T> list, const NamedAssets& named) {
            if (ok && list) list = CacheList<T>(key, named);
            if (onComplete) onComplete(ok, list);
        });
        loading.routine = StartCoroutine(std::move(sequence));
    }

    template <class T>
    Ref<T> GetRes(const std::string& resName, bool logWaring = true) const {
        auto it = allResDic.find(GetResKey<T>(resName, true));
        if (it != allResDic.end())
            if (auto* p = std::any_cast<Ref<T>>(&it->second)) return *p;
        if (logWaring) spdlog::warn("检查是否预先加载资源？ {}", GetResKey<T>(resName, true));
        return nullptr;
    }

    template <class T>
    ListRef<T> GetMoreRes(const std::string& resLabel, bool logWaring = true) const {
        auto it = allResDic.find(GetResKey<T>(resLabel, false));
        if (it != allResDic.end())
            if (auto* p = std::any_cast<ListRef<T>>(&it->second)) return *p;
        if (logWaring) spdlog::warn("检查是否预先加载List资源？ {}", GetResKey<T>(resLabel, false));
        return nullptr;
    }

    // Clears the loader's download cache (not the assets cached here).
    void ClearCache() { loader().ClearDownloadCache(); }

    AssetLoader& loader() { return *loader_; }
    // Replaces the loader (tests, another platform). Loads already running keep the old one alive.
    void SetLoader(std::shared_ptr<AssetLoader> loader) { loader_ = std::move(loader); }

    void OnDestroy() override;

private:
    template <class T>
    AddressLoading<T>& Track(const std::string& key, bool isList) {
        auto loading = std::make_unique<AddressLoading<T>>();
        loading->key = key;
        loading->isList = isList;
        loading->keepLoader = loader_;
        auto& raw = *loading;
        allAALoadingDic[std::string(AssetKind<T>::name)].push_back(std::move(loading));
        return raw;
    }

    template <class T>
    ListRef<T> CacheList(const std::string& label, const NamedAssets& assets) {
        auto list = std::make_shared<std::vector<Ref<T>>>();
        for (const auto& [name, asset] : assets) {
            auto typed = std::static_pointer_cast<const T>(asset);
            list->push_back(typed);
            allResDic[GetResKey<T>(name, true)] = typed;
        }
        ListRef<T> shared = list;
        allResDic[GetResKey<T>(label, false)] = shared;
        return shared;
    }

    engine::Sequence InitCatalogs();

    std::shared_ptr<AssetLoader> loader_ = std::make_shared<CatalogueAssetLoader>();
    bool initStarted_ = false;
};

} // namespace shell
