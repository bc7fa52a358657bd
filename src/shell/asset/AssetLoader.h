// The packaged-asset loader under the asset manager: one asset by key or every asset of a label,
// download sizes and dependency downloads, and the catalogue's initialisation and remote update.
// Asynchronous operations complete on a later frame, through the main loop; the blocking forms
// answer inside the call. Results are type-erased here; AddressMgr gives them back their kind.
//
// CatalogueAssetLoader serves the packaged manifest (engine::AssetCatalogue): everything is on the
// device, so nothing needs downloading, and the remote update asks `remoteCheck` (none set: nothing
// is newer, which completes at once). Main thread only.
#pragma once

#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/Audio.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shell {

// A text asset of the catalogue (level blocks): its key and its text.
struct TextAsset {
    std::string name;
    std::string text;
};

// The kinds the catalogue serves, by the name cache keys use.
template <class T>
struct AssetKind;
template <>
struct AssetKind<engine::Sprite> {
    static constexpr std::string_view name = "Sprite";
    static constexpr engine::AssetType type = engine::AssetType::Sprite;
};
template <>
struct AssetKind<engine::AudioClip> {
    static constexpr std::string_view name = "AudioClip";
    static constexpr engine::AssetType type = engine::AssetType::AudioClip;
};
template <>
struct AssetKind<TextAsset> {
    static constexpr std::string_view name = "TextAsset";
    static constexpr engine::AssetType type = engine::AssetType::TextAsset;
};

using AnyAsset = std::shared_ptr<const void>;
// (asset name, asset) for each member of a label.
using NamedAssets = std::vector<std::pair<std::string, AnyAsset>>;

class AssetLoader {
public:
    virtual ~AssetLoader() = default;

    virtual void Initialize(std::function<void()> done) = 0;
    // Names of catalogues that have a newer remote version.
    virtual void CheckForCatalogUpdates(std::function<void(std::vector<std::string>)> done) = 0;
    virtual void UpdateCatalogs(const std::vector<std::string>& names, std::function<void()> done) = 0;

    // Bytes the key still needs to download; ok false when the key is unknown.
    virtual void GetDownloadSize(engine::AssetType type, const std::string& key,
                                 std::function<void(bool ok, std::int64_t bytes)> done) = 0;
    virtual void DownloadDependencies(const std::string& key, std::function<void(bool ok)> done) = 0;

    virtual void Load(engine::AssetType type, const std::string& key, std::function<void(bool ok, AnyAsset)> done) = 0;
    virtual void LoadAll(engine::AssetType type, const std::string& label, std::function<void(bool ok, NamedAssets)> done) = 0;

    // Blocking forms: null / empty when nothing is there.
    virtual AnyAsset LoadNow(engine::AssetType type, const std::string& key) = 0;
    virtual NamedAssets LoadAllNow(engine::AssetType type, const std::string& label) = 0;

    virtual void ClearDownloadCache() = 0;
};

class CatalogueAssetLoader : public AssetLoader {
public:
    // A remote check: calls back with the names of newer catalogues (empty: none).
    using RemoteCheck = std::function<void(std::function<void(std::vector<std::string>)>)>;
    RemoteCheck remoteCheck;

    void Initialize(std::function<void()> done) override;
    void CheckForCatalogUpdates(std::function<void(std::vector<std::string>)> done) override;
    void UpdateCatalogs(const std::vector<std::string>& names, std::function<void()> done) override;
    void GetDownloadSize(engine::AssetType type, const std::string& key,
                         std::function<void(bool, std::int64_t)> done) override;
    void DownloadDependencies(const std::string& key, std::function<void(bool)> done) override;
    void Load(engine::AssetType type, const std::string& key, std::function<void(bool, AnyAsset)> done) override;
    void LoadAll(engine::AssetType type, const std::string& label, std::function<void(bool, NamedAssets)> done) override;
    AnyAsset LoadNow(engine::AssetType type, const std::string& key) override;
    NamedAssets LoadAllNow(engine::AssetType type, const std::string& label) override;
    void ClearDownloadCache() override {}  // packaged assets are never downloaded
};

} // namespace shell
