#include "economy/views/PlayHost.h"

#include <spdlog/spdlog.h>

namespace economy {
namespace {

class NoPlayArea final : public PlayHost {
public:
    void SetUIModel(bool) override {}
    bool BoardExists() const override { return false; }
    void CheckGuidComb() override {}
    bool ShowGuide(int step, engine::GameObject*, std::function<void()>) override {
        spdlog::info("[economy] no play area installed: tutorial step {} not shown", step);
        return false;
    }
    void CloseGuide() override {}
};

} // namespace

PlayHost& PlayHost::Fallback() {
    static NoPlayArea fallback;
    return fallback;
}

} // namespace economy
