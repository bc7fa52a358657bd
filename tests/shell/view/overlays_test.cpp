// The shared overlays: toasts and their timing, the money effect's flight and bus events, the
// persistent loading overlay, the background.
#include "shell/view/ViewFixture.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "shell/overlay/EffectMoney.h"
#include "shell/overlay/FruitTipsView.h"
#include "shell/overlay/LampItem2.h"
#include "shell/overlay/LoadingView.h"
#include "shell/overlay/TipsView.h"

using namespace engine;
using shell::EventNames;

// Shows each overlay, steps engine time by hand, and checks positions and lifetimes at moments
// chosen around each stage. Objects expected to vanish are held in Weak handles, so they can still
// be asked about after their removal. Bus events and sounds go to recorders that are compared as
// ordered lists, which makes the sequence part of what is checked. The loading overlay differs
// from the rest: it is reached through its own Instance() and has to outlive a scene change.
class Overlays : public ViewTest {};

TEST_F(Overlays, ToastRisesAndIsGoneAfterSevenTenths) {
    Frames(3);  // the toast appears at some time into the scene
    // The lifetime is measured from here, not from zero, because three frames have already run.
    const double shownAt = Time::time;
    Weak<shell::TipsView> tips = ui->ShowTips("闯关成功");
    ASSERT_TRUE(tips.Exists());
    EXPECT_EQ(tips->tx_tips->text, "闯关成功");
    GameObject* holder = tips->tx_tips->gameObject()->parent();
    Engine::Advance(0.2);
    EXPECT_NEAR(holder->localPosition.y, 0, 1e-3);  // waits 0.2 s before rising
    // Killing its tween (anything else happening) does not keep it alive.
    Tweens::Kill(holder);
    while (tips.Exists() && Time::time - shownAt < 2) Frames(1);
    EXPECT_FALSE(tips.Exists());
    // The wait of 0.2 s and the rise of 0.5 s make 0.7 s. The loop looks once per frame, so one
    // frame is added to the expected time and two are allowed either way.
    EXPECT_NEAR(Time::time - shownAt, 0.7 + Engine::kHeadlessFrame, 2 * Engine::kHeadlessFrame + 1e-6);

    Weak<shell::TipsView> second = ui->ShowTips("再来一次");
    GameObject* h2 = second->tx_tips->gameObject()->parent();
    // At 0.65 s the toast is 0.45 s into its rise, nearly at the top; the next 0.1 s takes it past
    // its end at 0.7 s.
    Engine::Advance(0.65);
    EXPECT_GT(h2->localPosition.y, 90);  // rose towards 100 over 0.5 s after the delay
    Engine::Advance(0.1);
    EXPECT_FALSE(second.Exists());
}

TEST_F(Overlays, FruitToastStartsAtAWorldPoint) {
    const Vector3 cell{2, -1, 0};
    Weak<shell::FruitTipsView> tips = ui->ShowTips_Fruit(AssetCatalogue::Get().LoadSprite("ui_coin_gold"), "+1", cell);
    ASSERT_TRUE(tips.Exists());
    GameObject* holder = tips->icon->gameObject()->parent();
    // 50 canvas units above the point: half a world unit at 100 units per world unit.
    EXPECT_NEAR(holder->position().x, 2, 1e-3);
    // The cell's y is -1, and 50 units add 0.5, which gives -0.5.
    EXPECT_NEAR(holder->position().y, -0.5, 1e-3);
    EXPECT_FALSE(tips->icon->sprite->placeholder);
    Engine::Advance(0.68);
    // The rise of 100 units is one world unit, from -0.5 to 0.5; the tolerance covers the little
    // that is left at 0.68 s.
    EXPECT_NEAR(holder->position().y, 0.5, 0.05);
    Engine::Advance(0.05);
    EXPECT_FALSE(tips.Exists());
}

namespace {

// Writes the keys into a vector owned by the test, which must outlive this backend. Music gets a
// prefix, so a music clip could not pass for an effect in the final list.
struct RecordingAudio : AudioBackend {
    std::vector<std::string>* played;
    explicit RecordingAudio(std::vector<std::string>* p) : played(p) {}
    void PlayMusic(const AudioClip& c, bool, float) override { played->push_back("music:" + c.key); }
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    void PlayEffect(const AudioClip& c, float) override { played->push_back(c.key); }
    void StopEffects() override {}
};

} // namespace

TEST_F(Overlays, MoneyEffectFliesCoinsAndRaisesItsEvents) {
    std::vector<std::string> played;
    Audio::SetBackend(std::make_unique<RecordingAudio>(&played));
    struct Case {
        int ty, variant;
        const char* layoutCoin;
        std::vector<std::pair<EventNames, int>> events;
    };
    const Case cases[] = {
        {0, 0, "ui_coin_gold", {{EventNames::OnAddMoneyShow_Title, 0}, {EventNames::OnAddMoneyShowEff, 0}}},
        {1, 1, "ui_coin_redpack", {{EventNames::OnAddBoxShow_Title, 1}, {EventNames::OnAddBoxShowEff, 1}}},
        {1, 2, "ui_coin_redpack", {{EventNames::OnAddFalseMoneyShowEff, 1}}},
    };
    for (const auto& c : cases) {
        // A new recorder per case starts with an empty list. It listens to the events of all the
        // cases, so one raised for the wrong case shows up too.
        BusRecorder bus({EventNames::OnAddMoneyShow_Title, EventNames::OnAddMoneyShowEff, EventNames::OnAddBoxShow_Title,
                         EventNames::OnAddBoxShowEff, EventNames::OnAddFalseMoneyShowEff});
        const Vector3 target{-3, 8, 0};
        Weak<shell::EffectMoney> eff = ui->ShowMoneyEff(c.ty, target, c.variant);
        ASSERT_TRUE(eff.Exists());
        ASSERT_GE(eff->list.size(), 2u);
        EXPECT_EQ(eff->list[0]->GetComponent<Image>()->sprite->key, c.layoutCoin);
        for (auto* coin : eff->list) EXPECT_EQ(coin->localScale.x, 0);
        // No time has passed yet: the first two cases have already raised their _Title event,
        // while variant 2 has none and raises its single event later.
        EXPECT_EQ(bus.raised.size(), c.variant == 2 ? 0u : 1u);
        std::vector<Weak<GameObject>> coins(eff->list.begin(), eff->list.end());
        // Last coin: starts at 0.05 × (n-1), grows 0.2 s, waits 0.2 s, flies 0.5 s.
        Engine::Advance(0.05 * static_cast<double>(coins.size()) + 0.95);
        // The last of n coins lands at 0.05 × (n-1) + 0.9 s. With ten coins that is 1.35 s, and
        // the check comes at 1.45 s, when every coin should be on the target.
        for (auto& coin : coins) {
            ASSERT_TRUE(coin.Exists());
            EXPECT_NEAR(coin->position().x, target.x, 1e-3);
            EXPECT_NEAR(coin->position().y, target.y, 1e-3);
        }
        Engine::Advance(1.2);
        EXPECT_FALSE(eff.Exists());
        EXPECT_EQ(bus.raised, c.events);
    }
    // Three effects give three sounds: one for each effect, not one for each coin.
    EXPECT_EQ(played, (std::vector<std::string>{"coin_reward", "coin_reward", "coin_reward"}));
    // Takes the recording backend out while the vector it points to still exists.
    Audio::SetBackend(nullptr);
}

TEST_F(Overlays, MoneyEffectNeedsPublishedTargets) {
    // Called without a target, the effect relies on a position published on the manager. Neither
    // is set yet, so both calls must build nothing.
    ui->ShowMoneyEff(0);
    ui->ShowMoneyEff(1);
    std::vector<shell::EffectMoney*> effects;
    ui->root->GetComponentsInChildren(effects, true);
    EXPECT_TRUE(effects.empty());
    ui->goldPos = GameObject::Create("gold", ui->root.get());
    ui->ShowMoneyEff(0);
    ui->ShowMoneyEff(1);  // the red-packet counter is still unset
    ui->root->GetComponentsInChildren(effects, true);
    ASSERT_EQ(effects.size(), 1u);
    // Two calls were made and one effect exists; its type shows that it came from the gold one.
    EXPECT_EQ(effects[0]->mTy, 0);
}

TEST_F(Overlays, LoadingOverlayPersistsAboveEverything) {
    shell::LoadingView& loading = shell::LoadingView::Instance();
    EXPECT_EQ(&shell::LoadingView::Instance(), &loading);
    EXPECT_EQ(loading.gameObject()->GetComponent<Canvas>()->sortingOrder, 400);
    EXPECT_TRUE(loading.gameObject()->persistent());
    ASSERT_TRUE(loading.quan);

    loading.Show();
    // quan stays hidden at first, so a short load does not flash it; by 3.1 s it is on.
    EXPECT_FALSE(loading.quan->activeSelf());
    Engine::Advance(3.1);
    EXPECT_TRUE(loading.quan->activeSelf());
    Engine::Advance(0.5);
    loading.Hide();
    EXPECT_FALSE(loading.gameObject()->activeSelf());
    // Hide must also undo the turning, not leave quan at whatever angle it had reached.
    EXPECT_EQ(loading.quan->localRotation, 0);

    // A copy made from the layout later removes itself; the first one stays the instance.
    Weak<shell::LoadingView> copy = Layouts::InstantiateWith<shell::LoadingView>("Canvas_Loading", nullptr);
    ASSERT_TRUE(copy.Exists());
    Frames(2);
    EXPECT_FALSE(copy.Exists());
    EXPECT_EQ(shell::LoadingView::instance(), &loading);

    World::Get().RegisterScene("next", [] {});
    World::Get().LoadScene("next");
    // The scene change needs a frame to take effect; the overlay survives it because it is
    // persistent.
    Frames(1);
    EXPECT_EQ(shell::LoadingView::instance(), &loading);
}

TEST_F(Overlays, BackgroundAndLamp) {
    GameObject* bg = ui->LoadBG(0);
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->name(), "Canvas_Low_0");
    auto* canvas = bg->GetComponent<Canvas>();
    // The background is drawn by the manager's own camera and sorted on the background layer.
    EXPECT_EQ(canvas->worldCamera.get(), ui->mCamera.get());
    EXPECT_EQ(canvas->sortingLayer, kLayerBackground);
    EXPECT_NE(ui->LoadBG(1), nullptr);
    EXPECT_EQ(ui->LoadBG(7), nullptr);  // no such background: a log line, nothing built

    shell::LampItem2* lamp = ui->ShowLamp();
    ASSERT_TRUE(lamp);
    EXPECT_TRUE(lamp->item && lamp->bg);
    EXPECT_NEAR(lamp->gameObject()->localPosition.x, 0, 1e-4);
}
