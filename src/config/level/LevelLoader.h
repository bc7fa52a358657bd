// The level part of the resource manager: makes a level's layout available, from the first source
// that has its block, and keeps every layout loaded for the process.
//
// Sources, in order: the asset catalogue, the copy saved earlier in the persistent folder, the game
// server (whose answer is saved there atomically), then — beyond level 40 — a random packaged block
// reused under the new numbers, and finally the built-in "lv_0". A block from the server or the
// persistent folder is checked as `levels check` checks a block file (LevelCheck.h) against the
// element catalogue before it is saved or played: one that fails is logged and not kept, and a saved
// copy that fails is set aside ("<key>.json.rejected"). No level the board cannot build is stored. Each source is a small function
// plugged in by the owner (catalogue and request layer come from other subsystems), so the chain runs
// the same against files in tests. Every load ends with its completion call, whatever the texts hold.
// Completions run on the caller's thread (the main loop); none is called after the loader is gone.
#pragma once

#include "config/level/LevelBlocks.h"
#include "config/level/LevelData.h"
#include "config/table/ElementInfo_General.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace config {

struct LevelSources {
    // Text asset of a block key from the asset catalogue. Unset: the catalogue has no blocks.
    BlockTextLoader catalogue;
    // The level request for [start, end]; completes with (ok, the answer's data text).
    // Unset: there is no server (a failed request).
    std::function<void(int start, int end, TextCompletion done)> server;
    // The app's persistent data folder; empty: no saved copies are read or written.
    std::filesystem::path persistentFolder;
    // Text of the built-in layout "lv_0". Unset or nullopt: a plain layout compiled in is used.
    std::function<std::optional<std::string>()> builtInLv0;
    // Random source of the block reuse.
    RandomRange random;
    // The element catalogue server and saved blocks are checked against. Unset: an empty catalogue,
    // which no such block passes.
    std::function<std::vector<const ElementInfo_General*>()> elements;
};

class LevelLoader {
public:
    explicit LevelLoader(LevelSources sources);
    ~LevelLoader();
    LevelLoader(const LevelLoader&) = delete;
    LevelLoader& operator=(const LevelLoader&) = delete;

    // Makes `lvl` available as far as possible, then calls `complete` (always).
    void LoadLevel(int lvl, std::function<void()> complete);
    // Loads the block of `lv` from catalogue, persistent copy or server; true when a block was
    // parsed or the level was already present.
    void LoadLvlJson(int lv, std::function<void(bool)> callBack);
    // Reuses a random packaged block for `lv` (> 40) under its block's numbers; calls `complete`.
    void IERandLoadLvlJson(int lv, std::function<void()> complete);
    // Text of a block key from the catalogue, else the persistent copy; (false, "") when neither.
    void LoadLocalLvlJson(const std::string& keyLocal, TextCompletion complete);

    // Registers the records of a block text under the numbers of the block of `lv`, in list order.
    bool AnalyzingLvl(int lv, const std::string& json);
    // Registers the records of a block text under their own `lvl`.
    bool AnalyzingLvl(const std::string& json);

    static std::pair<int, int> CalStartEnd(int lv) { return config::CalStartEnd(lv, lvl_Interal); }

    // The loaded layout of `lvl`, or nullptr.
    std::shared_ptr<const LevelData> Find(int lvl) const;
    // The layout of `lvl`; when none is loaded, Substitute(lvl) after the warning the level model logs.
    std::shared_ptr<const LevelData> GetOrSubstitute(int lvl);
    // "lv_0" renumbered to `lvl`, stored under `lvl` in place of what was there (so later calls
    // return the same record). Always one the board can build.
    std::shared_ptr<const LevelData> Substitute(int lvl);

    // Level number -> layout. Records are shared with whoever plays them, so a later block that
    // replaces an entry never changes a layout in use.
    std::map<int, std::shared_ptr<const LevelData>> mLvlDataDic;

private:
    void requestServer(int start, int end, const std::string& key, std::function<void(bool)> callBack);
    void storeBlock(LevelDataArray block, std::optional<int> renumberFrom);
    // Problems of a block from the server or the persistent folder; empty when it may be kept.
    std::vector<std::string> checkOutsideBlock(const LevelDataArray& block, const std::string& key) const;
    // The saved copy of `key` when it parses and passes its check; a failing copy is set aside.
    std::optional<std::string> readSavedBlock(const std::string& key) const;
    LevelData builtInDefault(int lvl) const;

    LevelSources sources;
    // Completions check it so that none touches a destroyed loader.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace config
