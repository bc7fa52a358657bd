#include "config/level/LevelLoader.h"

#include "engine/storage/AtomicFile.h"

#include <fstream>
#include <iterator>
#include <spdlog/spdlog.h>
#include <system_error>

namespace config {

LevelLoader::LevelLoader(LevelSources s) : sources(std::move(s)) {}

LevelLoader::~LevelLoader() = default;

std::shared_ptr<const LevelData> LevelLoader::Find(int lvl) const {
    auto it = mLvlDataDic.find(lvl);
    return it == mLvlDataDic.end() ? nullptr : it->second;
}

void LevelLoader::storeBlock(LevelDataArray block, std::optional<int> renumberFrom) {
    for (std::size_t i = 0; i < block.list.size(); ++i) {
        const int number = renumberFrom ? *renumberFrom + static_cast<int>(i) : block.list[i].lvl;
        mLvlDataDic[number] = std::make_shared<const LevelData>(std::move(block.list[i]));
    }
}

bool LevelLoader::AnalyzingLvl(const std::string& json) {
    std::string error;
    auto block = ParseLevelDataArray(json, error);
    if (!block) {
        spdlog::error("level block cannot be read: {}", error);
        return false;
    }
    storeBlock(std::move(*block), std::nullopt);
    return true;
}

bool LevelLoader::AnalyzingLvl(int lv, const std::string& json) {
    std::string error;
    auto block = ParseLevelDataArray(json, error);
    if (!block) {
        spdlog::error("level block cannot be read: {}", error);
        return false;
    }
    storeBlock(std::move(*block), CalStartEnd(lv).first);
    return true;
}

void LevelLoader::LoadLocalLvlJson(const std::string& keyLocal, TextCompletion complete) {
    auto fromPersistent = [this, keyLocal, complete](std::weak_ptr<bool> guard) {
        if (guard.expired()) return;
        if (!sources.persistentFolder.empty()) {
            const auto file = sources.persistentFolder / (keyLocal + ".json");
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) {
                std::ifstream in(file, std::ios::binary);
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                if (in.good() || in.eof()) {
                    if (!text.empty()) {
                        complete(true, std::move(text));
                        return;
                    }
                }
            }
        }
        complete(false, "");
    };
    if (!sources.catalogue) {
        fromPersistent(alive);
        return;
    }
    std::weak_ptr<bool> guard = alive;
    sources.catalogue(keyLocal, [guard, complete, fromPersistent](bool ok, std::string text) {
        if (guard.expired()) return;
        if (ok) complete(true, std::move(text));
        else fromPersistent(guard);
    });
}

void LevelLoader::LoadLvlJson(int lv, std::function<void(bool)> callBack) {
    if (Find(lv)) {
        callBack(true);
        return;
    }
    const auto range = CalStartEnd(lv);
    const int start = range.first;
    const int end = range.second;
    const std::string key = BlockKey(start, end);
    std::weak_ptr<bool> guard = alive;
    LoadLocalLvlJson(key, [this, guard, start, end, key, callBack](bool ok, std::string text) {
        if (guard.expired()) return;
        // A local text that does not parse counts as absent: the server's copy replaces it.
        if (ok && AnalyzingLvl(text)) {
            callBack(true);
            return;
        }
        requestServer(start, end, key, callBack);
    });
}

void LevelLoader::requestServer(int start, int end, const std::string& key, std::function<void(bool)> callBack) {
    if (!sources.server) {
        callBack(false);
        return;
    }
    std::weak_ptr<bool> guard = alive;
    sources.server(start, end, [this, guard, key, callBack](bool ok, std::string text) {
        if (guard.expired()) return;
        if (!ok || text.empty()) {
            callBack(false);
            return;
        }
        // Parsed before it is saved, so that a bad answer never shadows the server on later starts.
        std::string error;
        auto block = ParseLevelDataArray(text, error);
        if (!block) {
            spdlog::error("level block {} from the server cannot be read: {}", key, error);
            callBack(false);
            return;
        }
        if (!sources.persistentFolder.empty()) {
            std::string writeError;
            if (!engine::WriteFileAtomically(sources.persistentFolder / (key + ".json"), text, writeError))
                spdlog::error("level block {} not saved: {}", key, writeError);
        }
        storeBlock(std::move(*block), std::nullopt);
        callBack(true);
    });
}

void LevelLoader::IERandLoadLvlJson(int lv, std::function<void()> complete) {
    std::weak_ptr<bool> guard = alive;
    BlockTextLoader local = [this, guard](const std::string& key, TextCompletion done) {
        if (guard.expired()) return;
        LoadLocalLvlJson(key, std::move(done));
    };
    ChooseReusedBlock(lv, sources.random, std::move(local), [this, guard, complete](ReusedBlock reused) {
        if (guard.expired()) return;
        if (reused.found) storeBlock(std::move(reused.block), reused.start);
        complete();
    });
}

void LevelLoader::LoadLevel(int lvl, std::function<void()> complete) {
    std::weak_ptr<bool> guard = alive;
    LoadLvlJson(lvl, [this, guard, lvl, complete](bool ok) {
        if (guard.expired()) return;
        if (ok) complete();
        else IERandLoadLvlJson(lvl, complete);
    });
}

LevelData LevelLoader::builtInDefault(int lvl) const {
    if (sources.builtInLv0) {
        if (auto text = sources.builtInLv0()) {
            std::string error;
            if (auto level = ParseLevelData(*text, error)) return std::move(*level);
            spdlog::error("built-in level lv_0 cannot be read: {}", error);
        } else {
            spdlog::error("built-in level lv_0 is missing");
        }
    }
    // Last line of defence: a plain board that always plays.
    LevelData plain;
    plain.lvl = lvl;
    plain.sizeX = 8;
    plain.sizeY = 8;
    plain.target.limitNum = 30;
    plain.target.randCodes = {1, 2, 3, 4};
    plain.target.randCodesWeight = {10, 10, 10, 10};
    plain.target.taskCodeNum.Set(1, 20);
    return plain;
}

std::shared_ptr<const LevelData> LevelLoader::GetOrSubstitute(int lvl) {
    if (auto found = Find(lvl)) return found;
    spdlog::warn("无此关卡，请检查配置！(暂时使用默认关卡) : {}", lvl);
    LevelData level = builtInDefault(lvl);
    level.lvl = lvl;
    auto record = std::make_shared<const LevelData>(std::move(level));
    mLvlDataDic[lvl] = record;
    return record;
}

} // namespace config
