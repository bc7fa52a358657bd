/*
 * Supplies the play area used when no board is installed, answering queries with zero or false.
 */
#include "economy/ports/PlayArea.h"

#include <spdlog/spdlog.h>

namespace economy {
namespace {

class NoPlayArea final : public PlayArea {
public:
    void SetUIModel(bool) override {}
    int curLevel() const override { return 0; }
    bool IsBoardActive() const override { return false; }
    bool isGameEnding() const override { return false; }
    void EnterGarden() override { spdlog::warn("[economy] no play scene: the garden cannot be entered"); }
    void CheckGuidComb() override {}
    // The `closed` callback is dropped, so a caller must continue its own flow on false instead of
    // waiting for the guide to close.
    bool ShowGuide(int step, engine::GameObject*, std::function<void()>) override {
        spdlog::info("[economy] no play area installed: tutorial step {} not shown", step);
        return false;
    }
    void CloseGuide() override {}
};

} // namespace

PlayArea& PlayArea::Fallback() {
    static NoPlayArea fallback;
    return fallback;
}

} // namespace economy
