#include "shell/level/LevelOffers.h"

#include <spdlog/spdlog.h>

namespace shell {

namespace {

class NoOffers final : public LevelOffers {
public:
    void OpenSmallRedpackReward(int, std::function<void()> closed) override {
        spdlog::info("[shell] the red-packet reward view is not linked; the board-cell packet is handed over");
        if (closed) closed();
    }
    void OfferToolVideo(int tool, std::function<void()>) override {
        spdlog::info("[shell] no booster {} in stock and no video offer linked", tool);
    }
};

} // namespace

LevelOffers& LevelOffers::Fallback() {
    static NoOffers fallback;
    return fallback;
}

} // namespace shell
