// The board's links: the level screen's host, installed once, follows whichever board is live
// through a weak handle, and with nothing installed every service answers with its stand-in.
#include "board/CombCtrl.h"
#include "board/link/BoardViews.h"
#include "board/link/ElementArt.h"
#include "board/link/LevelScreen.h"
#include "board/link/ShellLinks.h"
#include "board/pool/EffectLayer.h"
#include "board/pool/PoolGameObject.h"
#include "engine/EngineFixture.h"
#include "engine/core/Services.h"
#include "shell/level/LevelHost.h"

using board::CombCtrl;
using engine::GameObject;

namespace {

class BoardLinksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Services::Reset();
    }
    void TearDown() override {
        engine::Services::Reset();
        board::PoolGameObject::onNewElement = nullptr; // set by a board's Awake
        EngineTest::TearDown();
    }
    // A board object as the play scene makes it; it is never started, so it never plays.
    static GameObject* NewBoard() {
        GameObject* go = GameObject::Create("CombCtrl");
        go->AddComponent<CombCtrl>();
        return go;
    }
    // Destroys at once, without the frame that would start the board.
    static void DestroyNow(GameObject* go) {
        GameObject::Destroy(go);
        engine::World::Get().EndFrame();
    }
};

} // namespace

TEST_F(BoardLinksTest, TheLevelHostFindsEachLiveBoardAndForgetsItWhenItGoes) {
    engine::Services::Install<shell::LevelHost>(std::make_shared<board::BoardLevelHost>());
    shell::LevelHost& host = engine::Services::Get<shell::LevelHost>();
    EXPECT_FALSE(host.BoardExists());

    GameObject* first = NewBoard();
    ASSERT_EQ(CombCtrl::Live(), first->GetComponent<CombCtrl>());
    EXPECT_TRUE(host.BoardExists());
    // A board that is not playing takes no booster choice.
    host.ChangeToolState(2);
    EXPECT_EQ(host.selectTool(), 0);
    DestroyNow(first);
    EXPECT_EQ(CombCtrl::Live(), nullptr);
    EXPECT_FALSE(host.BoardExists());
    host.ChangeToolState(1); // nothing to reach: nothing happens
    host.ResumeBoard();

    GameObject* second = NewBoard();
    EXPECT_EQ(CombCtrl::Live(), second->GetComponent<CombCtrl>());
    EXPECT_TRUE(host.BoardExists());
    DestroyNow(second);
    EXPECT_FALSE(host.BoardExists());
}

TEST_F(BoardLinksTest, WithNothingInstalledEveryServiceIsAQuietStandIn) {
    shell::LevelHost& host = engine::Services::Get<shell::LevelHost>();
    EXPECT_FALSE(host.BoardExists());
    EXPECT_EQ(host.CurLvlData(), nullptr);
    EXPECT_TRUE(host.hasStep()); // the moves box shows, as the layout has it
    host.Replay();
    host.Continue();

    board::LevelScreen& screen = engine::Services::Get<board::LevelScreen>();
    EXPECT_FALSE(screen.Open());
    EXPECT_FALSE(screen.IsOpen());
    EXPECT_EQ(screen.TargetIcon(1), nullptr);
    EXPECT_FALSE(screen.MovesTextPos().has_value());
    screen.OnClickSmallRedpack();

    engine::Services::Get<board::BoardViews>().OpenResultView(true);
    EXPECT_EQ(engine::Services::Get<board::EffectLayer>().EffectRoot(), nullptr);
    // Placeholders are the automation's: the stand-in art never draws one.
    board::ElementArt& art = engine::Services::Get<board::ElementArt>();
    art.SetPlaceholders(true);
    EXPECT_EQ(art.EleSprite("no_such_sprite"), nullptr);
}

TEST_F(BoardLinksTest, InstalledArtDrawsAPlaceholderOnlyWhileAskedTo) {
    engine::Services::Install<board::ElementArt>(std::make_shared<board::PackagedElementArt>());
    board::ElementArt& art = engine::Services::Get<board::ElementArt>();
    EXPECT_EQ(art.EleSprite("no_such_sprite"), nullptr);
    art.SetPlaceholders(true);
    EXPECT_NE(art.EleSprite("no_such_sprite"), nullptr);
    EXPECT_EQ(art.EleSprite(""), nullptr); // an element without a picture name has none
    art.SetPlaceholders(false);
    EXPECT_EQ(art.EleSprite("no_such_sprite"), nullptr);
}
