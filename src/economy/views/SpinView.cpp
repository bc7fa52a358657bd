/*
 * Runs the lucky wheel as a small state machine around `spinning`. Spin and SpinVideo check the
 * daily limit, the latter after which a reward video plays, and both lead to StartSpin. That draws
 * a slot, locks the buttons and turns the wheel; when the turn ends, SpinDM is asked to pay, and
 * paid() unlocks the screen and repaints it from UserInfo. The ring lights run on a repeating
 * timer that is stopped during a spin.
 */
#include "economy/views/SpinView.h"

#include "economy/controller/GameMgr.h"
#include "economy/controller/Links.h"
#include "economy/controller/SoundType.h"
#include "economy/daily/DailyAnalytics.h"
#include "economy/ports/PlayArea.h"
#include "economy/daily/SpinDM.h"
#include "economy/record/UserInfo.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "protocol/Daily.h"
#include "shell/event/EventMgr.h"

#include <fmt/format.h>

#include <algorithm>

namespace economy {

namespace {
constexpr const char* kSpinInter = "20018";
constexpr float kSpinSeconds = 1.0f;
constexpr float kLightSeconds = 0.3f;
constexpr float kForcedFirstAngle = -1020.0f;
constexpr const char* kLimitTip = "今日已达上限！";
const engine::Color kOddSlotColour{135 / 255.0f, 97 / 255.0f, 28 / 255.0f, 1};
const engine::Color kEvenSlotColour{1, 1, 1, 1};

SpinDM& SpinModel() { return shell::DataModelManager::Instance().GetDataModel<SpinDM>(); }
// Returns a copy, with the built-in defaults while no game manager exists, so callers need no null
// check.
GameDataConfig SpinConfig() { return GameMgr::Instacne ? GameMgr::Instacne->dataConfig : GameDataConfig{}; }
} // namespace

// Slots pair up for the size words: 0 and 1 take the first, 2 and 3 the second, 4 and 5 the third,
// so `slot` must stay within 0 to 5. Without size words the label shows the model's amount
// instead.
void SpinItem::Show(int slot, bool sizeWords) {
    const SpinDM& m = SpinModel();
    static constexpr const char* kSizeWords[] = {"大量", "中量", "小量"};
    tx_desc->text = sizeWords ? fmt::format("{}{}", kSizeWords[slot / 2], m.KindWord(slot))
                              : fmt::format("{}{}", m.KindWord(slot), m.moneyNums(slot));
    tx_desc->color = slot % 2 == 1 ? kOddSlotColour : kEvenSlotColour;
    im_icon->sprite = engine::AssetCatalogue::Get().LoadSprite(m.GetIcon(slot));
}

// Sixty degrees per slot, less four full turns: slot 0 gives -1440, slot 2 gives -1320 and slot 5
// gives -1140, so the wheel always turns the same way. The forced angle of -1020 rests where slot
// 1's -1380 does, one turn earlier.
float SpinView::TargetAngle(int slot, bool forcedFirst) {
    return forcedFirst ? kForcedFirstAngle : static_cast<float>(slot * 60 - 1440);
}

void SpinView::BindFields(engine::FieldBinder& b) {
    b.Bind("wheel", wheel);
    b.Bind("btn_spin", btn_spin);
    b.Bind("btn_video", btn_video);
    b.Bind("btn_close", btn_close);
    b.Bind("tx_num", tx_num);
    b.Bind("light_1", light_1);
    b.Bind("light_2", light_2);
    b.BindList("im_icon", im_icon);
    b.BindList("tx_desc", tx_desc);
}

void SpinView::OnOpen() {
    engine::Services::Get<PlayArea>().SetUIModel(true);
    spinSource = links::Audio().CreateSource("spin", true, 1);
    SetBtnFunc(btn_close);
    btn_close->onClick.AddListener([this] { Close(); });
    SetBtnFunc(btn_spin);
    btn_spin->onClick.AddListener([this] { Spin(); });
    SetBtnFunc(btn_video);
    btn_video->onClick.AddListener([this] { SpinVideo(); });
    refreshNum();
    items.clear();
    // With no free spins configured, the labels name rough sizes rather than amounts.
    const bool sizeWords = SpinConfig().spinNumFree <= 0;
    for (std::size_t i = 0; i < std::min<std::size_t>({protocol::kWheelSlotCount, im_icon.size(), tx_desc.size()}); ++i) {
        items.push_back({im_icon[i], tx_desc[i]});
        items.back().Show(static_cast<int>(i), sizeWords);
    }
    CheckBtn();
    daily::TrackPopShow("幸运转盘弹窗");
    ShowPoint();
    daily::ShowViewInter(kSpinInter);
}

// The count left is held at 0, so a limit lowered below the spins already used does not show a
// negative number.
void SpinView::refreshNum() {
    const int total = SpinConfig().spinTotalNum;
    tx_num->text = fmt::format("{}/{}", std::max(0, total - UserInfo::Instance().spinNum), total);
}

// Exactly one of the two buttons is visible. With 2 free spins, counts 0 and 1 show the free
// button and 2 onwards the video button; the daily limit is checked on the click, not here.
void SpinView::CheckBtn() {
    const bool free = UserInfo::Instance().spinNum < SpinConfig().spinNumFree;
    btn_spin->gameObject()->SetActive(free);
    btn_video->gameObject()->SetActive(!free);
}

void SpinView::Spin() {
    if (spinning) return;
    if (UserInfo::Instance().spinNum < SpinConfig().spinTotalNum) StartSpin();
    else links::Views().ShowTips(kLimitTip);
}

// The limit is checked before the video, so nobody watches one for a spin they cannot have.
// StartSpin itself checks neither the limit nor `spinning`, so that is left to its callers.
void SpinView::SpinVideo() {
    if (spinning) return;
    if (UserInfo::Instance().spinNum >= SpinConfig().spinTotalNum) {
        links::Views().ShowTips(kLimitTip);
        return;
    }
    engine::Weak<SpinView> self(this);
    links::Adverts().ShowRewardVideo(std::string(protocol::kSpinVideoPlacement), false, [self] {
        if (SpinView* v = self.get()) v->StartSpin();
    });
}

void SpinView::StartSpin() {
    // Stays set through both the turn and the wait for the payment answer; paid() is what clears
    // it.
    spinning = true;
    if (GameMgr::Instacne) GameMgr::Instacne->PlaySound_Loop(spinSource, SoundType::spin);
    const SpinDM& m = SpinModel();
    const bool forced = m.IsForcedFirstSpin();
    curIndex = m.RandIndex();
    btn_spin->gameObject()->SetActive(false);
    btn_video->interactable = false;
    btn_close->gameObject()->SetActive(false);
    stopPoint();
    // Each spin starts from rest at zero, so the tween turns through the whole angle.
    wheel->localRotation = 0;
    daily::Track("Turntable", {{"activity_state", "点击转动"}}, {{"activity_state_value", 2}});
    engine::Weak<SpinView> self(this);
    // The view can go away during the turn or during the payment, so each callback tests the weak
    // reference again. The slot paid is the one kept in curIndex when the spin began.
    engine::Tweens::Rotate(wheel, TargetAngle(curIndex, forced), kSpinSeconds).OnComplete([self] {
        SpinView* v = self.get();
        if (!v) return;
        links::Audio().Stop(v->spinSource);
        SpinModel().SpinSuccess(v->curIndex, [self](bool ok) {
            if (SpinView* live = self.get()) live->paid(ok);
        });
    });
}

// The result flag is ignored on purpose of a single path: the screen must unlock after a failure
// too, and the texts and buttons come from UserInfo's count.
void SpinView::paid(bool) {
    spinning = false;
    btn_close->gameObject()->SetActive(true);
    btn_video->interactable = true;
    refreshNum();
    CheckBtn();
    ShowPoint();
    shell::EventMgr::Invoke(shell::EventNames::OnCheckPoint_spin);
}

// The old timer is cancelled first so that repeated calls leave a single one running; two would
// flip the phase twice as often. The name string is the key that stopPoint cancels by.
void SpinView::ShowPoint() {
    stopPoint();
    InvokeRepeating("ShowPoint", [this] {
        lightPhase_ = !lightPhase_;
        light_1->SetActive(lightPhase_);
        light_2->SetActive(!lightPhase_);
    }, 0, kLightSeconds);
}

void SpinView::stopPoint() { CancelInvoke("ShowPoint"); }

void SpinView::OnClose() {
    engine::Services::Get<PlayArea>().SetUIModel(false);
    daily::TrackPopClose();
}

// The turn's callback returns before stopping the sound when the view is gone, so a looping spin
// sound has to be stopped here.
void SpinView::OnDestroy() {
    stopPoint();
    links::Audio().Stop(spinSource);
}

} // namespace economy
