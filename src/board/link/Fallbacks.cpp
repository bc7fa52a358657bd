// The stand-ins the board's services answer with while the app has installed nothing (the board
// alone in tools, tests and benchmarks): each logs once what it skips and changes nothing.
#include "board/link/BoardAnalytics.h"
#include "board/link/BoardViews.h"
#include "board/link/ElementArt.h"
#include "board/link/LevelScreen.h"
#include "board/pool/EffectLayer.h"
#include "shell/asset/ResMgr.h"

#include <spdlog/spdlog.h>

namespace board {

namespace {

void SkippedOnce(bool& logged, const char* what) {
    if (logged) return;
    logged = true;
    spdlog::info("[board] {} is not linked; skipped", what);
}

class NoLevelScreen final : public LevelScreen {
public:
    // Returns false each time, in agreement with IsOpen, so a caller can go on without a screen.
    bool Open() override {
        SkippedOnce(opened_, "the level screen");
        return false;
    }
    bool IsOpen() const override { return false; }
    engine::Vector3 GetTargetPos() const override { return {}; }
    void ShowTarget_Up(bool) override {}
    engine::GameObject* TargetIcon(int) const override { return nullptr; }
    // Unlike GetTargetPos, which answers the origin, this lets a caller tell a missing moves box
    // from one that sits at the origin.
    std::optional<engine::Vector3> MovesTextPos() const override { return std::nullopt; }
    // Shares its flag with OnClickSmallRedpack: whichever comes first logs, and the other stays
    // silent.
    void SetSamllRedPos(engine::Vector3) override { SkippedOnce(redpack_, "the level screen's small red packet"); }
    void OnClickSmallRedpack() override { SkippedOnce(redpack_, "the level screen's small red packet"); }
    void ShowToolBar(bool) override {}
    ScreenRoom BoardRoom() const override { return {}; }

private:
    bool opened_ = false, redpack_ = false;
};

class NoBoardViews final : public BoardViews {
public:
    void OpenMainView() override { SkippedOnce(main_, "the home screen"); }
    void MainViewShowGuid() override { SkippedOnce(guide_, "the home screen's tutorial"); }
    void OpenCanntPlayView() override { SkippedOnce(stuck_, "the stuck-board screen"); }
    void OpenResultView(bool) override { SkippedOnce(result_, "the result screen"); }

private:
    bool main_ = false, guide_ = false, stuck_ = false, result_ = false;
};

class NoAnalytics final : public BoardAnalytics {
public:
    void TrackEventArray(const std::string&, const std::map<std::string, std::string>&, const std::map<std::string, int>&,
                         const std::map<std::string, float>&) override {
        SkippedOnce(logged_, "analytics");
    }
    // Silent even on the first call; only TrackEventArray logs that analytics are skipped.
    void TrackGALevel(int, int) override {}

private:
    bool logged_ = false;
};

// The wrapped PackagedElementArt keeps its placeholder switch off, because SetPlaceholders logs
// instead of passing the value on. A name without a packaged sprite therefore gives null here.
class PackagedOnly final : public ElementArt {
public:
    engine::SpriteRef EleSprite(const std::string& resName) override { return art_.EleSprite(resName); }
    void SetPlaceholders(bool) override { SkippedOnce(logged_, "placeholder art"); }

private:
    PackagedElementArt art_;
    bool logged_ = false;
};

class NoEffectLayer final : public EffectLayer {
public:
    // Null is the regular answer here and is not logged, so callers must cope with having no root.
    engine::GameObject* EffectRoot() override { return nullptr; }
};

} // namespace

// The local static is built on the first call and is the same object on each later one, which is
// what makes the log-once flags hold across callers. The other Fallback functions below work the
// same way, and callers must not delete the result.
LevelScreen& LevelScreen::Fallback() {
    static NoLevelScreen fallback;
    return fallback;
}

BoardViews& BoardViews::Fallback() {
    static NoBoardViews fallback;
    return fallback;
}

BoardAnalytics& BoardAnalytics::Fallback() {
    static NoAnalytics fallback;
    return fallback;
}

ElementArt& ElementArt::Fallback() {
    static PackagedOnly fallback;
    return fallback;
}

EffectLayer& EffectLayer::Fallback() {
    static NoEffectLayer fallback;
    return fallback;
}

} // namespace board
