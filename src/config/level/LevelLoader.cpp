/*
 * Supplies levels by number from a map in memory, filling it a block at a time from asynchronous
 * sources. A load tries memory, the local catalogue, the saved folder and the server in turn, and
 * falls back on reusing another block under new numbers. Callers run LoadLevel first and, once it
 * completes, GetOrSubstitute, which puts a default level in place when none of this produced one.
 * Each callback that touches the loader first tests a weak pointer to `alive`, so an answer
 * arriving after its destruction is dropped.
 */
#include "config/level/LevelLoader.h"

#include "config/level/LevelCheck.h"
#include "engine/storage/AtomicFile.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace config {

namespace {

// Enough of a failed check for the log line; the tool lists them all.
constexpr std::size_t kProblemsLogged = 5;

// Seven problems give the first five joined by "; " and then "; and 2 more".
std::string Summary(const std::vector<std::string>& problems) {
    std::string text;
    for (std::size_t i = 0; i < problems.size() && i < kProblemsLogged; ++i) text += fmt::format("{}{}", i ? "; " : "", problems[i]);
    if (problems.size() > kProblemsLogged) text += fmt::format("; and {} more", problems.size() - kProblemsLogged);
    return text;
}

} // namespace

LevelLoader::LevelLoader(LevelSources s) : sources(std::move(s)) {}

LevelLoader::~LevelLoader() = default;

// Gives null for a level not in memory and starts no load. Holders share ownership, so their level
// survives when the map entry is replaced later.
std::shared_ptr<const LevelData> LevelLoader::Find(int lvl) const {
    auto it = mLvlDataDic.find(lvl);
    return it == mLvlDataDic.end() ? nullptr : it->second;
}

// Without `renumberFrom` each level is filed under its own `lvl`; with it, under its position.
// From 41, list[2] becomes the entry for level 43, while the `lvl` inside the record stays as
// read.
void LevelLoader::storeBlock(LevelDataArray block, std::optional<int> renumberFrom) {
    for (std::size_t i = 0; i < block.list.size(); ++i) {
        const int number = renumberFrom ? *renumberFrom + static_cast<int>(i) : block.list[i].lvl;
        // A level the board cannot build is left out: the level then plays "lv_0".
        if (const auto problems = CheckBuildable(block.list[i], fmt::format("level {}", number)); !problems.empty()) {
            spdlog::error("level {} is not kept, the board cannot build it: {}", number, Summary(problems));
            continue;
        }
        // Replaces an earlier entry of that number. The level is moved out of the block, so the
        // check has to come first.
        mLvlDataDic[number] = std::make_shared<const LevelData>(std::move(block.list[i]));
    }
}

// The full check, applied to saved and server blocks. Catalogue texts do not pass through it and
// meet only the buildable test in storeBlock. The index is built anew on each call from the rows
// supplied at that moment.
std::vector<std::string> LevelLoader::checkOutsideBlock(const LevelDataArray& block, const std::string& key) const {
    const std::vector<const ElementInfo_General*> rows = sources.elements ? sources.elements() : std::vector<const ElementInfo_General*>{};
    return CheckBlock(block, key, CatalogueIndex(rows));
}

// Returns the text rather than the parsed block, because the completion it feeds carries text, as
// the catalogue's does; the caller parses it again.
std::optional<std::string> LevelLoader::readSavedBlock(const std::string& key) const {
    if (sources.persistentFolder.empty()) return std::nullopt;
    const auto file = sources.persistentFolder / (key + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::string text;
    {
        // The inner scope closes the file before the rename further down, which some platforms
        // refuse while a file is open.
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A stream that failed to open has its fail bit set without end of file, so the block is
        // treated as absent.
        if (!in.good() && !in.eof()) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::string error;
    const auto block = ParseLevelDataArray(text, error);
    // Text that does not parse stays where it is: the server's copy replaces it.
    if (!block) return std::nullopt;
    const auto problems = checkOutsideBlock(*block, key);
    if (problems.empty()) return text;
    // Moving the file away frees its name for the server's copy and keeps the next start from
    // checking the same bad block again. If the rename fails, the block is still not used.
    const auto aside = sources.persistentFolder / (key + ".json.rejected");
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        spdlog::error("saved level block {} fails its check and cannot be set aside ({}); not used: {}", key, ec.message(),
                      Summary(problems));
    } else {
        spdlog::error("saved level block {} fails its check; set aside as {}, not used: {}", key, aside.filename().string(),
                      Summary(problems));
    }
    return std::nullopt;
}

// True means that the text parsed, not that every level was kept: storeBlock may have left some
// out. On false the map is unchanged.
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

// Numbers the levels by position from the first level of the block that holds `lv`, ignoring their
// own `lvl`. For level 47 the first entry becomes level 41.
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

// The catalogue goes first and the saved folder is read only when it has nothing. The completion
// may run before this call returns, and does not run at all once the loader is gone.
void LevelLoader::LoadLocalLvlJson(const std::string& keyLocal, TextCompletion complete) {
    // The lambda holds a plain `this`, so the guard has to be tested before readSavedBlock is
    // called.
    auto fromPersistent = [this, keyLocal, complete](std::weak_ptr<bool> guard) {
        if (guard.expired()) return;
        if (auto text = readSavedBlock(keyLocal)) complete(true, std::move(*text));
        else complete(false, "");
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

// For a level in memory, `callBack` runs before this returns. Otherwise true says that its block
// was read; the level itself can still be absent if the board could not build it.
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
        // An empty answer counts as a failure even when the transfer reports success.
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
        if (const auto problems = checkOutsideBlock(*block, key); !problems.empty()) {
            spdlog::error("level block {} from the server fails its check; not kept: {}", key, Summary(problems));
            callBack(false);
            return;
        }
        // Saves the text exactly as received. A failed write is only logged, since the block is
        // good and can be played in this session. Without a folder it lives in memory alone.
        if (!sources.persistentFolder.empty()) {
            std::string writeError;
            if (!engine::WriteFileAtomically(sources.persistentFolder / (key + ".json"), text, writeError))
                spdlog::error("level block {} not saved: {}", key, writeError);
        }
        // The levels' own numbers can be used because the check above has matched each `lvl` to
        // its position.
        storeBlock(std::move(*block), std::nullopt);
        callBack(true);
    });
}

// `complete` runs whether or not a block was found, so the caller learns only that the search is
// over.
void LevelLoader::IERandLoadLvlJson(int lv, std::function<void()> complete) {
    std::weak_ptr<bool> guard = alive;
    // Once the loader is gone this returns without calling `done`, which ends the search there.
    BlockTextLoader local = [this, guard](const std::string& key, TextCompletion done) {
        if (guard.expired()) return;
        LoadLocalLvlJson(key, std::move(done));
    };
    ChooseReusedBlock(lv, sources.random, std::move(local), [this, guard, complete](ReusedBlock reused) {
        if (guard.expired()) return;
        // Stored under new numbers from `start`, so the borrowed levels answer to the numbers that
        // were asked for.
        if (reused.found) storeBlock(std::move(reused.block), reused.start);
        complete();
    });
}

// The completion carries no result: both the normal load and the fallback may end without the
// level, which is why GetOrSubstitute comes afterwards.
void LevelLoader::LoadLevel(int lvl, std::function<void()> complete) {
    std::weak_ptr<bool> guard = alive;
    LoadLvlJson(lvl, [this, guard, lvl, complete](bool ok) {
        if (guard.expired()) return;
        if (ok) complete();
        else IERandLoadLvlJson(lvl, complete);
    });
}

// Each failure of the built-in text is logged and falls through to the plain board, so a level
// always comes back. Its `lvl` may be the one in the text; Substitute sets the number asked for.
LevelData LevelLoader::builtInDefault(int lvl) const {
    if (sources.builtInLv0) {
        if (auto text = sources.builtInLv0()) {
            std::string error;
            if (auto level = ParseLevelData(*text, error)) {
                const auto problems = CheckBuildable(*level, "lv_0");
                if (problems.empty()) return std::move(*level);
                spdlog::error("built-in level lv_0 cannot be built: {}", Summary(problems));
            } else {
                spdlog::error("built-in level lv_0 cannot be read: {}", error);
            }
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
    // The two lists run in parallel and must keep equal lengths. Equal weights of 10 favour none
    // of the four codes, and code 1, the goal below, is among them so that it can be refilled.
    plain.target.randCodes = {1, 2, 3, 4};
    plain.target.randCodesWeight = {10, 10, 10, 10};
    plain.target.taskCodeNum.Set(1, 20);
    return plain;
}

// Never gives null. Call it after loading has finished, because the substitute is stored.
std::shared_ptr<const LevelData> LevelLoader::GetOrSubstitute(int lvl) {
    if (auto found = Find(lvl)) return found;
    spdlog::warn("无此关卡，请检查配置！(暂时使用默认关卡) : {}", lvl);
    return Substitute(lvl);
}

std::shared_ptr<const LevelData> LevelLoader::Substitute(int lvl) {
    LevelData level = builtInDefault(lvl);
    level.lvl = lvl;
    auto record = std::make_shared<const LevelData>(std::move(level));
    // From now on Find succeeds for this number, so later loads return at once and do not ask the
    // server for it again.
    mLvlDataDic[lvl] = record;
    return record;
}

} // namespace config
