/*
 * Shows the result of a finished level and leads the player out of it. OnOpen reads level and
 * stars once, then calls ShowSelf directly or after a red-packet offer; ShowSelf fills the panel
 * and starts IEReveal, which brings the continue button last. OnclickContinue replays a lost level
 * at once, while a win waits for the reward answer and then runs IECloseAfterWin. The flags
 * shown_, closing_ and subscribed_ make these steps run once per view, and callbacks that can
 * outlive the view hold it through a weak reference.
 */
#include "shell/level/GameEndView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "shell/asset/ResMgr.h"
#include "shell/event/EventMgr.h"
#include "shell/level/LevelHost.h"
#include "shell/level/LevelOffers.h"
#include "shell/view/UIMgr.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace shell {

namespace {

constexpr const char* kFeedPlacement = "20023";
constexpr const char* kFullScreenPlacement = "20012";
// Holds the level whose result last led to the full-screen advert; OnClose measures the spacing
// from it.
constexpr const char* kFullScreenKey = "fullscreen_lastLvl";
constexpr int kAboveAllOrder = 312;  // a flying seed icon draws above every screen

using Delegate = EventMgr::MyDelegate;

LevelHost& Host() { return engine::Services::Get<LevelHost>(); }
LevelOffers& Offers() { return engine::Services::Get<LevelOffers>(); }

} // namespace

void GameEndView::BindFields(engine::FieldBinder& b) {
    b.BindList("stars", stars);
    b.Bind("tx_title", tx_title);
    b.Bind("tx_lvl", tx_lvl);
    b.Bind("btn_continue", btn_continue);
    b.BindList("rewardItems", rewardSlots);
    b.Bind("tranParent", tranParent);
}

// Everything that ShowSelf and the later steps need is captured here, before any offer opens. The
// panel stays hidden until ShowSelf, which may run within this call or much later.
void GameEndView::OnOpen() {
    rewardItems.clear();
    for (engine::GameObject* slot : rewardSlots) {
        RewardItem item;
        item.go = slot;
        // A slot that lacks an icon or a number still gets its entry with a null pointer, so
        // indexes match rewardSlots and users of the entry test the pointer.
        if (engine::GameObject* icon = slot->FindChild("im_icon")) item.im_icon = icon->GetComponent<engine::Image>();
        if (engine::GameObject* num = slot->FindChild("tx_num")) item.tx_num = num->GetComponent<engine::Text>();
        rewardItems.push_back(item);
    }
    EventMgr::Add(EventNames::OnCheckFeed_Offset, Delegate::Bind<&GameEndView::OnCheckFeed_Offset>(this));
    subscribed_ = true;
    LevelHost& host = Host();
    curlVl = host.curLevel();
    curStarCount_ = host.curStarCount();
    tranParent->SetActive(false);
    // A loss, or a win with the feature switched off, has no offer to wait for, so the result
    // appears at once.
    if (curStarCount_ <= 0 || !Offers().Tuning().redPackFuncState) {
        ShowSelf();
        return;
    }
    // A win with red packets: the first win of each of levels 1 to 3 brings the new-player packet.
    int type = 1;
    const std::string firstKey = fmt::format("NewGuid_3_{}", curlVl);
    if (curlVl <= 3 && engine::Settings::GetInt(firstKey, 0) == 0) {
        // The flag is saved before the offer opens, so a replay of the same level gets type 1 even
        // if this packet was dismissed. Keys are per level: NewGuid_3_2 covers level 2 alone.
        engine::Settings::SetInt(firstKey, 1);
        type = 4;
    }
    engine::Weak<GameEndView> self(this);
    // A dismissed offer shows the result immediately; a handled opening delays it by one second.
    // The view may be gone by either moment, hence the check here and another one inside the
    // delayed call.
    Offers().OpenRedPackage(type, curlVl, 0, [self](bool dismissed) {
        GameEndView* v = self.get();
        if (!v || v->gameObject()->isDestroying()) return;
        if (dismissed) v->ShowSelf();
        else v->Invoke("ShowSelf", [self] {
            if (GameEndView* view = self.get()) view->ShowSelf();
        }, 1.0f);
    });
}

// Fills the panel for a win or a loss and reports the outcome. The shown_ guard matters because a
// second pass would add another continue listener, take the seed reward again and send the
// tracking twice.
void GameEndView::ShowSelf() {
    if (shown_) return;
    shown_ = true;
    LevelHost& host = Host();
    LevelOffers& offers = Offers();
    tranParent->SetActive(true);
    for (engine::GameObject* star : stars) star->SetActive(false);
    // The button stays hidden until IEReveal has finished, so the player cannot leave during the
    // star sequence.
    btn_continue->gameObject()->SetActive(false);
    SetBtnFunc(btn_continue);
    btn_continue->onClick.AddListener([this] { OnclickContinue(); });

    const std::string title = host.isCompleteTask() ? "闯关成功" : "闯关失败";
    tx_title->text = title;
    if (engine::GameObject* parent = tx_title->gameObject()->parent())
        if (auto* mirror = parent->GetComponent<engine::Text>()) mirror->text = title;
    tx_lvl->text = fmt::format("第{}关", host.curLevel());
    for (const RewardItem& item : rewardItems) item.go->SetActive(false);

    std::string state;
    int process = 0;
    // The star count separates loss from win here, while the title above follows isCompleteTask. A
    // loss leaves isWin false, which later sends OnclickContinue to the replay branch.
    if (curStarCount_ <= 0) {
        host.PlaySound("level_failed");
        offers.SyncRecord();
        state = "消除闯关失败";
        process = 1;
    } else {
        if (offers.Tuning().redPackFuncState && !rewardItems.empty()) {
            rewardItems[0].go->SetActive(true);
            if (rewardItems[0].tx_num) rewardItems[0].tx_num->text = std::to_string(offers.Tuning().rewardGoldNumOnPassLevel);
        }
        // Seeds start at slot 1 even when the gold slot stays hidden, because IECloseAfterWin
        // flies the icons from slot 1 onward. With four slots at most three kinds of seed are
        // displayed; further ones are in the player's stock already and are just not drawn.
        std::size_t slot = 1;
        for (const auto& [code, count] : host.TakeSeedReward()) {
            if (slot >= rewardItems.size()) break;
            const RewardItem& item = rewardItems[slot++];
            item.go->SetActive(true);
            if (item.im_icon) item.im_icon->sprite = ResMgr::Instance().LoadFuirtIcon(fmt::format("code_{}", code));
            if (item.tx_num) item.tx_num->text = std::to_string(count);
        }
        host.PlaySound("win");
        isWin = true;
        state = "消除闯关完成";
        process = 2;
    }
    offers.TrackGALevel(curlVl, process);
    offers.Track("PullzeGame", {{"activity_state", state}}, {{"activity_state_value", 6}, {"level_number", curlVl}});
    StartCoroutine(IEReveal());
}

// Runs across frames: one frame of wait, 0.3 s per star on a win, then 0.5 s before the button.
// Three stars therefore take about 1.4 s, and a loss about half a second.
engine::Sequence GameEndView::IEReveal() {
    co_await engine::WaitFrame{};
    if (curStarCount_ > 0) {
        for (std::size_t i = 0; i < stars.size(); ++i) {
            // The index is compared with the earned count, so with 2 stars earned entries 0 and 1
            // light up and entry 2 stays dark.
            stars[i]->SetActive(static_cast<int>(i) < curStarCount_);
            Host().PlaySound(fmt::format("ui_popup_star{}", i + 1));
            co_await engine::WaitSeconds{0.3f};
        }
    }
    co_await engine::WaitSeconds{0.5f};
    if (Offers().IsCanShowFeed()) Offers().ShowFeed(kFeedPlacement);
    btn_continue->gameObject()->SetActive(true);
}

void GameEndView::OnclickContinue() {
    // The guard drops further taps once leaving has begun; without it a second tap could request
    // the pass reward twice or replay twice.
    if (closing_) return;
    LevelHost& host = Host();
    host.PlaySound("ui_click");
    if (curlVl == 1)
        Offers().Track("new_user_guide", {{"activity_state", "点击闯关继续6"}}, {{"activity_state_value", 6}});
    if (isWin) {
        closing_ = true;
        btn_continue->gameObject()->SetActive(false);
        engine::Weak<GameEndView> self(this);
        // Whatever the answer: the next level is the one the record holds by then.
        Offers().PassReward([self](bool) {
            Offers().SyncRecord();
            if (GameEndView* v = self.get(); v && !v->gameObject()->isDestroying()) v->StartCoroutine(v->IECloseAfterWin());
        });
        return;
    }
    closing_ = true;
    Close();
    host.Replay();
}

// Sends the won seed icons to the garden button, then closes and continues. Flights last 1 s and
// the wait is 1.5 s, so the icons land before Close takes the panel away.
engine::Sequence GameEndView::IECloseAfterWin() {
    if (curlVl > 1) {
        EventMgr::Invoke(EventNames::OnBtnGardenShow_Title, 1);
        UIMgr* ui = UIMgr::Instance();
        engine::GameObject* garden = ui ? ui->gardPos.get() : nullptr;
        bool moved = false;
        for (std::size_t i = 1; i < rewardItems.size(); ++i) {
            const RewardItem& item = rewardItems[i];
            // Hidden slots are those ShowSelf did not fill, so they have nothing to fly.
            if (!item.go->activeSelf() || !item.im_icon) continue;
            engine::GameObject* icon = item.im_icon->gameObject();
            auto* canvas = icon->GetComponent<engine::Canvas>();
            // An icon needs its own canvas with overrideSorting to leave the panel's drawing
            // order; an existing canvas is reused.
            if (!canvas) canvas = icon->AddComponent<engine::Canvas>();
            canvas->overrideSorting = true;
            canvas->sortingOrder = kAboveAllOrder;
            canvas->sortingLayer = engine::kLayerUI;
            engine::Weak<engine::GameObject> flying(icon);
            auto arrived = [flying] {
                if (engine::GameObject* f = flying.get()) f->SetActive(false);
                EventMgr::Invoke(EventNames::OnBtnGardenShow_Title, 0);
            };
            // Without the home screen's garden button the seeds stay in place and go out after the
            // same second.
            const engine::Vector3 to = garden ? garden->position() : icon->position();
            // The icon keeps its own z, so only its place on the screen changes.
            engine::Tweens::Move(icon, {to.x, to.y, icon->position().z}, 1.0f).OnComplete(arrived);
            moved = true;
        }
        if (moved) Offers().CloseFeed();
    }
    co_await engine::WaitSeconds{1.5f};
    Close();
    Host().Continue();
}

// With a start of 5 and an interval of 3, level 5 qualifies when nothing was shown before (5 - 0
// >= 3). With lastShown 5, level 7 does not (2 < 3) and level 8 does.
bool GameEndView::ShowsFullScreen(int level, int lvl_fullScreen, int lvl_interal_fullScreen, int lastShown) {
    return level >= lvl_fullScreen && level - lastShown >= lvl_interal_fullScreen;
}

// Runs for wins and losses alike. The level is stored before the advert is requested, so a replay
// of the same level within the interval does not ask for another one.
void GameEndView::OnClose() {
    LevelOffers& offers = Offers();
    offers.CloseFeed();
    Unsubscribe();
    const LevelTuning tuning = offers.Tuning();
    if (curlVl < tuning.lvl_fullScreen) return;
    const int last = engine::Settings::GetInt(kFullScreenKey, 0);
    if (!ShowsFullScreen(curlVl, tuning.lvl_fullScreen, tuning.lvl_interal_fullScreen, last)) return;
    engine::Settings::SetInt(kFullScreenKey, curlVl);
    offers.ShowFullScreen(kFullScreenPlacement);
}

void GameEndView::OnDestroy() { Unsubscribe(); }

// Called from both OnClose and OnDestroy, in whichever order they come; the flag lets the first
// call remove the delegate and turns the next into a no-op.
void GameEndView::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    EventMgr::Remove(EventNames::OnCheckFeed_Offset, Delegate::Bind<&GameEndView::OnCheckFeed_Offset>(this));
}

void GameEndView::OnCheckFeed_Offset(const std::any& data) {
    // The pointer form of any_cast gives null unless the payload is exactly a float, so an int or
    // a double is ignored instead of throwing. The offset is added to the current position, so
    // successive events accumulate.
    const float* offset = std::any_cast<float>(&data);
    if (!offset) return;
    if (auto* rt = tranParent->GetComponent<engine::RectTransform>()) {
        const engine::Vector2 at = rt->anchoredPosition();
        rt->SetAnchoredPosition({at.x, at.y + *offset});
        engine::UiSystem::Refresh(tranParent);
    }
}

} // namespace shell
