#include "shell/asset/AssetLoader.h"

#include "engine/core/MainQueue.h"

namespace shell {
namespace {

const engine::CatalogueEntry* Entry(engine::AssetType type, const std::string& key) {
    auto& catalogue = engine::AssetCatalogue::Get();
    catalogue.EnsureLoaded();
    return catalogue.Find(key, type);
}

AnyAsset LoadFromCatalogue(engine::AssetType type, const std::string& key) {
    const auto* e = Entry(type, key);
    if (!e) return nullptr;
    auto& catalogue = engine::AssetCatalogue::Get();
    switch (type) {
    case engine::AssetType::Sprite: {
        auto sprite = catalogue.LoadSprite(key);
        // The catalogue draws placeholders for broken files; to a loader that is no asset.
        return sprite && !sprite->placeholder ? sprite : nullptr;
    }
    case engine::AssetType::AudioClip: return catalogue.LoadAudioClip(key);
    case engine::AssetType::TextAsset: {
        auto text = catalogue.LoadText(key);
        if (!text) return nullptr;
        return std::make_shared<const TextAsset>(TextAsset{key, std::move(*text)});
    }
    }
    return nullptr;
}

NamedAssets LoadLabelFromCatalogue(engine::AssetType type, const std::string& label) {
    NamedAssets out;
    for (const auto& key : engine::AssetCatalogue::Get().KeysWithLabel(label)) {
        if (!Entry(type, key)) continue;
        if (auto asset = LoadFromCatalogue(type, key)) out.emplace_back(key, std::move(asset));
    }
    return out;
}

} // namespace

void CatalogueAssetLoader::Initialize(std::function<void()> done) {
    engine::AssetCatalogue::Get().EnsureLoaded();
    done();
}

void CatalogueAssetLoader::CheckForCatalogUpdates(std::function<void(std::vector<std::string>)> done) {
    if (remoteCheck) remoteCheck(std::move(done));
    else done({});
}

void CatalogueAssetLoader::UpdateCatalogs(const std::vector<std::string>&, std::function<void()> done) {
    // The packaged manifest is the only catalogue: a newer one would ship with the app.
    engine::AssetCatalogue::Get().Load();
    done();
}

void CatalogueAssetLoader::GetDownloadSize(engine::AssetType type, const std::string& key,
                                           std::function<void(bool, std::int64_t)> done) {
    // A key names one asset or a label.
    const bool known = Entry(type, key) != nullptr || !engine::AssetCatalogue::Get().KeysWithLabel(key).empty();
    engine::MainQueue::Post([done = std::move(done), known] { done(known, 0); });
}

void CatalogueAssetLoader::DownloadDependencies(const std::string&, std::function<void(bool)> done) {
    engine::MainQueue::Post([done = std::move(done)] { done(true); });
}

AnyAsset CatalogueAssetLoader::LoadNow(engine::AssetType type, const std::string& key) {
    return LoadFromCatalogue(type, key);
}

NamedAssets CatalogueAssetLoader::LoadAllNow(engine::AssetType type, const std::string& label) {
    return LoadLabelFromCatalogue(type, label);
}

void CatalogueAssetLoader::Load(engine::AssetType type, const std::string& key, std::function<void(bool, AnyAsset)> done) {
    // Nothing of the loader is captured: it may be replaced before the queue runs this.
    engine::MainQueue::Post([type, key, done = std::move(done)] {
        auto asset = LoadFromCatalogue(type, key);
        const bool ok = asset != nullptr;
        done(ok, std::move(asset));
    });
}

void CatalogueAssetLoader::LoadAll(engine::AssetType type, const std::string& label,
                                   std::function<void(bool, NamedAssets)> done) {
    engine::MainQueue::Post([type, label, done = std::move(done)] {
        auto assets = LoadLabelFromCatalogue(type, label);
        // A label nobody carries is a failed load, as an unknown key is.
        const bool ok = !assets.empty();
        done(ok, std::move(assets));
    });
}

} // namespace shell
