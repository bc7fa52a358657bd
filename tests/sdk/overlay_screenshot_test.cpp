// The advert placeholders as the player sees them: each kind rendered headless over the puzzle
// background, with its text drawn and its close button taking a real press. The PNGs are left in
// the build folder to be looked at.
#include "SdkFixture.h"

#include "sdk/desktop/AdOverlay.h"
#include "sdk/desktop/AdOverlayView.h"
#include "sdk/desktop/DesktopHost.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/headless/HeadlessRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "shell/view/UIMgr.h"

#include <SDL.h>

namespace {

// Pixels in a box that differ from the box's first pixel by more than a little: drawn detail.
int detailPixels(const SDL_Surface* s, int x0, int y0, int x1, int y1) {
    auto at = [s](int x, int y) { return static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4; };
    const std::uint8_t* ref = at(x0, y0);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = at(x, y);
            if (std::abs(p[0] - ref[0]) + std::abs(p[1] - ref[1]) + std::abs(p[2] - ref[2]) > 90) ++n;
        }
    return n;
}

class OverlayShots : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        engine::Input::Reset();
        engine::UiSystem::Reset();
        engine::Screen::SetSize(540, 960);
        engine::Engine::SetHooks({[] {
                                      engine::Input::BeginFrame();
                                      engine::UiSystem::ProcessInput();
                                  },
                                  nullptr});
        engine::AssetCatalogue::Get().Load();
        sdk::HostPlugin::Install(std::make_unique<sdk::DesktopHost>());
        engine::Settings::SetString("sdk_ad_seconds", "30");
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        shell::UIMgr* ui = shell::UIMgr::CreateForScene(camera);
        ASSERT_TRUE(ui->LoadBG(0));
    }
    void TearDown() override {
        engine::Engine::SetHooks({});
        SdkTest::TearDown();
        engine::Input::Reset();
        engine::UiSystem::Reset();
        engine::AssetCatalogue::Get().Clear();
    }
    engine::HeadlessRenderer renderer;
};

} // namespace

TEST_F(OverlayShots, EveryAdvertKindIsDrawnAboveTheGame) {
    struct Case {
        const char* name;
        std::function<void(sdk::HostPlugin&)> show;
        int y0, y1;  // rows (of 960) where the placeholder draws its text
    };
    const Case cases[] = {
        {"AdRewardVideo", [](sdk::HostPlugin& h) { h.showVideo("20002"); }, 300, 560},
        {"AdSplash", [](sdk::HostPlugin& h) { h.showSplash("20011"); }, 300, 560},
        {"AdInterstitial", [](sdk::HostPlugin& h) { h.showInter("20017"); }, 250, 700},
        {"AdFullVideo", [](sdk::HostPlugin& h) { h.showFullVideo("20012"); }, 300, 560},
        {"AdFeed", [](sdk::HostPlugin& h) { h.showFeed("20023"); }, 870, 960},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(sdk::HostPlugin::Current());
        Frames(2);
        const std::string file = std::string(POPGROVE_TEST_OUTPUT) + "/" + c.name + ".png";
        ASSERT_TRUE(renderer.Screenshot(file));
        EXPECT_GT(detailPixels(renderer.surface(), 40, c.y0, 500, c.y1), 400);
        for (auto* o : sdk::AdOverlays::Open()) o->Close();
        sdk::AdOverlays::CloseFeed();
        Frames(2);
        ASSERT_TRUE(sdk::AdOverlays::Open().empty());
    }
}

TEST_F(OverlayShots, ThePlayersPressOnCloseEndsTheVideoWithoutReward) {
    MakeGameMgr();
    sdk::SDKMgr* mgr = sdk::SDKMgr::Instance();
    int paid = 0;
    mgr->ShowAds_RewardVideo("20002", [&] { ++paid; });
    Frames(2);
    auto open = sdk::AdOverlays::Open();
    ASSERT_EQ(open.size(), 1u);
    engine::UiSystem::Refresh(open[0]->gameObject());
    // The close button sits at the bottom centre: 180 + 60 reference units up, i.e. 120 px of 960.
    const engine::Vector2 at{270, 960 - 120};
    engine::Input::QueuePointer({engine::Input::PointerEvent::Down, at});
    Frames(1);
    engine::Input::QueuePointer({engine::Input::PointerEvent::Up, at});
    Frames(2);
    EXPECT_TRUE(sdk::AdOverlays::Open().empty());
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(tips, std::vector<std::string>{"广告加载中，请稍后再试"});
}
