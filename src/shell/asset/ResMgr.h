// ResMgr: the resource manager. At start-up it fixes the frame rate, measures the safe area,
// starts the catalogue set-up, preloads the element sprites ("lab_ele_sprite") and the sounds
// ("sound_1") — counting the two preloads to know when play may start — and warms the effect
// templates. It loads level layouts through config::LevelLoader, plugging in the catalogue (text
// assets), the persistent folder, the built-in "lv_0" and, through SetLevelRequester, the server.
//
// One per process, on a persistent object; a second copy removes itself. Instance() creates one
// (object "ResMgr") if none exists. Main thread only.
#pragma once

#include "config/level/LevelLoader.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace shell {

class ResMgr : public engine::Component {
public:
    static ResMgr& Instance();
    static bool Exists();

    // The level request to the game server for [start, end], answering (ok, the answer's data
    // text). Set by the request layer; unset, blocks that are on the device are all there is.
    using LevelRequester = std::function<void(int start, int end, config::TextCompletion done)>;
    static void SetLevelRequester(LevelRequester requester);

    // The frame rate the main loop should keep (set at start-up).
    static int targetFrameRate() { return targetFrameRate_; }

    static constexpr std::array<const char*, 20> effList = {
        "eff_putong_1",        "eff_putong_2",         "eff_putong_3",        "eff_putong_4",
        "eff_putong_12",       "eff_putong_13",        "eff_putong_15",       "Same_Ball_Line",
        "SFX_Bonb_big",        "SFX_Bonb_normal",      "SFX_Colour_Ball",     "SFX_Compound",
        "SFX_Rocket+Bomb",     "SFX_Rockets_trail_X",  "SFX_Rockets_trail_Y", "SFX_Rockets_trail_XY",
        "SFX_Same_Ball",       "SFX_Same_Ball_line",   "SFX_Resultrail",      "SFX_Resultstar",
    };
    static constexpr const char* eleSpriteLabel = "lab_ele_sprite";
    static constexpr const char* soundLabel = "sound_1";

    int resLoadCompNum = 0;
    std::function<void()> resLoadComplete;
    engine::Rect safeArea;
    float offsetHeight = 0;  // reference pixels taken by screen cut-outs
    int lvl_Interal = config::lvl_Interal;
    // Effect templates warmed so far (they are not kept: the pool loads them when needed).
    int warmedEffects = 0;

    bool isReady() const { return resLoadCompNum > 1; }
    // Puts `complete` in the readiness slot (replacing what was there); calls it now when ready.
    void OnResReady(std::function<void()> complete);
    void CheckReady();

    engine::SpriteRef LoadEleSprite(const std::string& resName);
    engine::AudioClipRef LoadSound(const std::string& resName);
    // Built-in pictures "Texture/" + name (not through the catalogue); null when missing.
    engine::SpriteRef LoadFuirtIcon(const std::string& resName);
    engine::SpriteRef LoadSpinIcon(const std::string& resName);

    // Level loading (see config::LevelLoader for the sources and their order).
    void LoadLevel(int lvl, std::function<void()> complete) { levels().LoadLevel(lvl, std::move(complete)); }
    void LoadLvlJson(int lv, std::function<void(bool)> callBack) { levels().LoadLvlJson(lv, std::move(callBack)); }
    static std::pair<int, int> CalStartEnd(int lv) { return config::LevelLoader::CalStartEnd(lv); }
    void IERandLoadLvlJson(int lv, std::function<void()> complete) { levels().IERandLoadLvlJson(lv, std::move(complete)); }
    void LoadLocalLvlJson(const std::string& keyLocal, config::TextCompletion complete) {
        levels().LoadLocalLvlJson(keyLocal, std::move(complete));
    }
    bool AnalyzingLvl(int lv, const std::string& json) { return levels().AnalyzingLvl(lv, json); }
    bool AnalyzingLvl(const std::string& json) { return levels().AnalyzingLvl(json); }
    config::LevelLoader& levels() { return *levels_; }
    std::map<int, std::shared_ptr<const config::LevelData>>& mLvlDataDic() { return levels_->mLvlDataDic; }

    ResMgr();
    ~ResMgr() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnAddressUpdateComplete(bool result);
    void OnPreloadEnded();
    engine::Sequence WarmEffects();
    engine::SpriteRef LoadTexture(const std::string& resName);

    static inline int targetFrameRate_ = 0;
    bool duplicate_ = false;
    std::unique_ptr<config::LevelLoader> levels_;
    std::map<std::string, engine::SpriteRef> textures_;
};

} // namespace shell
