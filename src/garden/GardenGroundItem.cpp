/*
 * Runs one garden plot on screen: a once-a-second tick and taps both work from the plot's
 * GroundInfo, and CheckGround redraws the widgets from it. BindParts has to succeed before Init,
 * because Init and the later methods use the part pointers unchecked. CheckProcess takes growth
 * from GrowthOf, writes ripeness into the record and calls CheckGround when the state may have
 * changed; CheckGround in turn ends in CheckProcess for a growing plot. The effect coroutine and
 * CheckProcess share isWatering, and growth display stands still while it is set.
 */
#include "garden/GardenGroundItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "economy/controller/GameMgr.h"
#include "garden/FruitTreeViews.h"
#include "garden/GardenDM.h"
#include "garden/GardenGrowth.h"
#include "garden/GardenView.h"
#include "garden/detail/GardenLinks.h"
#include "sdk/ADIDs.h"
#include "shell/event/EventMgr.h"
#include "shell/view/UIMgr.h"

#include <spdlog/spdlog.h>

#include <string>

namespace garden {
namespace {

constexpr int kAlwaysOpenPlots = 6;  // plots 0..5

// Leaves isWatering up for one second while the effect plays. The flag must drop before
// CheckProcess is called, which returns at once while it is set; the bar therefore moves on only
// after the effect.
engine::Sequence effectSequence(GardenGroundItem* self, int kind) {
    links::Effect(kind == 0 ? "eff_Water" : "eff_Worm", self->gameObject()->position());
    co_await engine::WaitSeconds{1.0f};
    self->isWatering = false;
    self->CheckProcess();
}

} // namespace

bool GardenGroundItem::BindParts() {
    engine::GameObject* root = gameObject();
    btn = links::Part<engine::Button>(root, "btn");
    go_idle = links::Part<engine::GameObject>(root, "go_idle");
    im_icon = links::Part<engine::Image>(root, "im_icon");
    im_icon_tips = links::Part<engine::Image>(root, "im_icon/im_icon_tips");
    process = links::Part<engine::GameObject>(root, "process");
    im_process = links::Part<engine::Image>(root, "process/im_process");
    tx_time = links::Part<engine::Text>(root, "process/tx_time");
    go_worms = links::Part<engine::GameObject>(root, "go_worms");
    go_lock = links::Part<engine::GameObject>(root, "go_lock");
    hand = links::Part<engine::GameObject>(root, "hand");
    // The lock node may carry a button of its own. It is optional, so it stays out of the check
    // below, and Init gives it the same tap handler as btn.
    if (auto* other = links::Part<engine::Button>(root, "go_lock")) btnOhter.push_back(other);
    const bool ok = btn && go_idle && im_icon && im_icon_tips && process && im_process && tx_time && go_worms &&
                    go_lock && hand;
    if (!ok) spdlog::error("[garden] plot '{}' lacks one of its parts", root->name());
    return ok;
}

protocol::GroundInfo* GardenGroundItem::ginfo() const { return links::Model().curGround().Find(index); }

const char* GardenGroundItem::StateName() const {
    const protocol::GroundInfo* g = ginfo();
    if (!g || !g->isUnlcok) return "locked";
    if (g->plantSeed == 0) return "empty";
    if (g->isComplete) return "ripe";
    return GardenDM::HasActiveWorm(*g) ? "worm" : "growing";
}

void GardenGroundItem::Init(int plotIndex, GardenView* view) {
    index = plotIndex;
    gview = view;
    GardenDM& dm = links::Model();
    // Set runs only for a missing entry, so a saved plot keeps its tree and times.
    if (!dm.curGround().Find(index)) dm.curGround().Set(index, protocol::GroundInfo{});
    if (index < kAlwaysOpenPlots) dm.curGround().Find(index)->isUnlcok = true;
    std::vector<engine::Button*> taps{btn};
    taps.insert(taps.end(), btnOhter.begin(), btnOhter.end());
    for (engine::Button* b : taps) {
        // Clearing first keeps a repeated Init from stacking listeners, which would run
        // OnClickGround several times for one tap.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this] { OnClickGround(); });
        // The plot is an oval: a press in its picture's transparent corners is not on it.
        if (auto* picture = b->gameObject()->GetComponent<engine::Image>()) picture->alphaHitTestMinimumThreshold = 0.5f;
    }
    tx_time->text.clear();
    go_idle->SetActive(false);
    CheckGround();
}

void GardenGroundItem::CheckGround() {
    const protocol::GroundInfo* g = ginfo();
    if (!g) return;
    const bool planted = g->plantSeed > 0;
    go_lock->SetActive(!g->isUnlcok);
    process->SetActive(g->isUnlcok && planted && !g->isComplete);
    // Worms go off first and only the growing branch below turns them on again, so a locked, empty
    // or ripe plot cannot show them.
    go_worms->SetActive(false);
    go_idle->SetActive(g->isUnlcok && !planted);
    if (!g->isUnlcok || !planted) {
        im_icon->gameObject()->SetActive(false);
        hand->SetActive(false);
        return;
    }
    im_icon->gameObject()->SetActive(true);
    hand->SetActive(g->isComplete);
    if (g->isComplete) {
        im_icon_tips->gameObject()->SetActive(false);
        im_icon->sprite = links::Picture("tree_" + std::to_string(g->plantSeed));
        // The growth stages may have left the icon at a scale below 1, so a ripe tree resets it.
        im_icon->gameObject()->localScale = {1, 1, 1};
        return;
    }
    im_icon_tips->gameObject()->SetActive(true);
    im_icon_tips->sprite = links::Picture("tip_" + std::to_string(g->plantSeed));
    // A starting picture only: CheckProcess swaps in the sprout below a third. It returns early
    // during an effect or without server time, and then this picture stays.
    im_icon->sprite = links::Picture("tree");
    if (GardenDM::HasActiveWorm(*g)) go_worms->SetActive(true);
    CheckProcess();
}

void GardenGroundItem::showGrowthStage(float fill) {
    // The young tree grows into the picture: a sprout below a third, then the tree scaling up.
    if (fill < 1.0f / 3) im_icon->sprite = links::Picture("tree_sprout");
    else im_icon->sprite = links::Picture("tree");
    // Fill arrives unclamped, so it is limited here to keep the scale within 0.7 to 1. A fill of
    // 0.2 gives a sprout at 0.76, 0.5 a tree at 0.85, and 1.4 a tree at 1.
    const float s = 0.7f + 0.3f * std::min(1.0f, std::max(0.0f, fill));
    im_icon->gameObject()->localScale = {s, s, 1};
}

// Advances a growing plot from the current time and does nothing for other states. It reaches
// itself again through CheckGround after a worm roll, but not on ripening, where CheckGround takes
// its ripe branch and returns.
void GardenGroundItem::CheckProcess() {
    protocol::GroundInfo* g = ginfo();
    if (!g || isWatering || !g->isUnlcok || g->plantSeed <= 0 || g->isComplete) return;
    // Growth is not judged without server time: the bar empties and the time text stays as it was.
    if (!GardenDM::HasServerTime()) {
        im_process->fillAmount = 0;
        return;
    }
    const int totalTime = GardenDM::DataConfig().seedGrowTime;
    const Growth growth = GrowthOf(*g, GardenDM::Now().Ticks(), totalTime);
    if (!growth.frozen) {
        const float f = growth.fill;
        // The worm roll needs a tick that lands between half and full growth. With a total of 600
        // seconds that is 300 up to 599; a plot that jumps from 290 past 600 between ticks ripens
        // without a roll.
        if (f >= 0.5f && f < 1 && !g->isRandWorm) {
            links::Model().RandShowWrom(*g);
            CheckGround();
            shell::EventMgr::Invoke(shell::EventNames::OnCheckPoint_WaterOrWorm);
            // The entry is looked up again because the calls above may have moved the dictionary's
            // entries.
            g = ginfo();
        }
        im_process->fillAmount = std::min(1.0f, f);
        if (f >= 1) {
            // Must be set before CheckGround, which reads it to draw the ripe tree and hide the
            // bar.
            g->isComplete = true;
            CheckGround();
            shell::EventMgr::Invoke(shell::EventNames::OnCheckPoint_WaterOrWorm);
            links::Effect("SFX_Grow", gameObject()->position());
            links::PlaySound("jiaochuichuchong");
            // Ripening pops the fruit tree in.
            im_icon->gameObject()->localScale = {0.6f, 0.6f, 1};
            // The smaller start size is set after CheckGround, which puts the scale back to 1; the
            // other way round there would be nothing to grow.
            engine::Tweens::Scale(im_icon->gameObject(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
        } else {
            showGrowthStage(f);
        }
    } else {
        // A plot with a worm neither rolls nor ripens, even if watering lifts its fill to 1 or
        // more; that waits until the worm is gone.
        im_process->fillAmount = std::min(1.0f, growth.fill);
        showGrowthStage(growth.fill);
    }
    // Shows the time left: 250 of 600 seconds grown reads 00:05:50. Growth past the total gives a
    // negative count, which ClockText shows as zero.
    tx_time->text = ClockText(totalTime - growth.seconds);
}

void GardenGroundItem::Update() {
    mDtime += engine::Time::deltaTime;
    if (mDtime >= 1) {
        CheckProcess();
        // The remainder over one second is dropped, which costs no growth, since growth comes from
        // recorded times and not from counted ticks.
        mDtime = 0;
    }
}

void GardenGroundItem::OnClickGround() {
    GardenView* view = gview.get();
    if (view && view->ShowsPlotGuide()) view->ClosePlotGuide();
    else links::RandomInterstitial(sdk::ADIDs::id_order_view_inter);
    if (!GardenDM::HasServerTime()) {
        links::Tips("请检查网络！");
        return;
    }
    links::ClickBtn();
    protocol::GroundInfo* g = ginfo();
    if (!g) return;
    // The video's and the planting screen's callbacks can run after this plot is destroyed, so
    // they hold a weak reference and look the record up anew.
    engine::Weak<GardenGroundItem> self(this);
    if (!g->isUnlcok) {
        links::RewardVideo(sdk::ADIDs::id_unlockground_video, [self] {
            GardenGroundItem* item = self.get();
            if (!item || !item->ginfo()) return;
            links::Model().UnlockGround(*item->ginfo());
            item->CheckGround();
            links::Orchard({{"activity_state", "开土地"}}, {{"activity_state_value", 4}});
        });
        return;
    }
    if (g->plantSeed > 0 && g->isComplete) {
        // Copied before Reset, because the analytics and the toast below still need the seed.
        const int seed = g->plantSeed;
        hand->SetActive(false);
        im_icon->gameObject()->SetActive(false);
        links::Model().CompleteSeed(seed);
        ginfo()->Reset();
        // Saving after both the fruit count and the reset stores the two changes together.
        economy::UserInfo::Instance().SaveUserInfo(true);
        links::Orchard({{"activity_state", "收获"}, {"fruit_type", economy::GameMgr::GetSeedName(seed)}},
                       {{"activity_state_value", 5}});
        CheckGround();
        links::FruitToast(seed, gameObject()->position());
        return;
    }
    shell::UIMgr* ui = shell::UIMgr::Instance();
    if (!ui) return;
    if (g->plantSeed == 0) {
        if (auto* planting = ui->Open<FruitTreePlantingView>()) {
            planting->plantSeed = [self](int seed) {
                if (GardenGroundItem* item = self.get()) item->OnPlantSeed(seed);
            };
        }
        return;
    }
    if (GardenDM::HasActiveWorm(*g)) ui->Open<WormView>();
    else ui->Open<WaterView>();
}

// Writes only the seed and the planting time, from which GrowthOf counts. The water and worm times
// must already be zero here, or the new tree would start with the old one's growth.
void GardenGroundItem::OnPlantSeed(int seed) {
    protocol::GroundInfo* g = ginfo();
    if (!g) return;
    g->plantSeed = seed;
    g->plantTime = GardenDM::Now().Ticks();
    economy::UserInfo::Instance().SaveUserInfo(true);
    CheckGround();
    links::Orchard({{"activity_state", "种植"}, {"fruit_type", economy::GameMgr::GetSeedName(seed)}},
                   {{"activity_state_value", 1}});
    shell::EventMgr::Invoke(shell::EventNames::OnCheckPoint_WaterOrWorm);
    if (GardenView* view = gview.get()) view->DelayCheckWaterGuide();
}

// Plays the watering effect on a growing plot without a worm. Raising isWatering before the
// coroutine starts makes a second call during the effect return at once.
void GardenGroundItem::PlayWater() {
    const protocol::GroundInfo* g = ginfo();
    if (!g || !g->isUnlcok || g->plantSeed <= 0 || g->isComplete || GardenDM::HasActiveWorm(*g) || isWatering) return;
    isWatering = true;
    playEffect(0);
}

// Unlike PlayWater, does not ask whether a worm is active, and raises its event at once instead of
// after the effect.
void GardenGroundItem::PlayWorm() {
    const protocol::GroundInfo* g = ginfo();
    if (!g || !g->isUnlcok || g->plantSeed <= 0 || g->isComplete || isWatering) return;
    isWatering = true;
    playEffect(1);
    shell::EventMgr::Invoke(shell::EventNames::OnCheckPoint_WaterOrWorm);
}

void GardenGroundItem::playEffect(int kind) { StartCoroutine(effectSequence(this, kind)); }

} // namespace garden
