/*
 * Shows the red-packet offer and carries an accepted one through to its credit. OnOpen stops the
 * board and wires the buttons, then SetRedpackType fills in the texts, picture and progress for
 * the kind. A press on open goes to OnSuccess, either directly or after a rewarded video, and
 * OnSuccess credits through GameMgr and reports the outcome to analytics and the opener. Credits
 * can answer after the view has closed, so the report works on copied values. Closing and
 * destruction both end in ReleaseBoard, which acts once.
 */
#include "economy/views/RedPackageView.h"

#include "economy/controller/GameMgr.h"
#include "economy/controller/Links.h"
#include "economy/money/MoneyDM.h"
#include "economy/record/UserInfo.h"
#include "economy/views/RedPackageItem.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "shell/level/LevelHost.h"
#include "shell/model/DataModelBase.h"
#include "shell/view/UIMgr.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace economy {

namespace {

constexpr const char* id_redpack_passlevel_video = "20004";
constexpr const char* id_redpack_fangkuai_video = "20005";
constexpr const char* kNotReached = "未达成提现条件";
constexpr int kFrontOrder = 130;  // the withdrawal screen opened from the strip draws in front

shell::LevelHost& Host() { return engine::Services::Get<shell::LevelHost>(); }

// Returns a copy, and a default-built one while there is no controller, so callers need no null
// check.
GameDataConfig DataConfig() { return GameMgr::Instacne ? GameMgr::Instacne->dataConfig : GameDataConfig{}; }

void ClickSound() {
    if (GameMgr::Instacne) GameMgr::Instacne->ClickBtn();
}

void Send(AnalyticsEvent event) { links::Adverts().Send(event); }

// The board stays stopped once the screen above the offer has gone.
engine::Sequence UIModelAfter(engine::Weak<shell::VIewBase> screen) {
    // The handle is passed by value, so the suspended coroutine keeps its own copy; an object
    // already marked for destruction counts as gone.
    co_await engine::WaitUntil{[screen] { return !screen.Exists() || screen.get()->gameObject()->isDestroying(); }};
    Host().SetUIModel(true);
}

} // namespace

void RedPackageView::BindFields(engine::FieldBinder& b) {
    b.Bind("bg", bg);
    b.Bind("panel", panel);
    b.Bind("go_normal", go_normal);
    b.Bind("go_cash", go_cash);
    b.Bind("tx_cashPrice", tx_cashPrice);
    b.Bind("im_red", im_red);
    b.Bind("btn_open", btn_open);
    b.Bind("im_video", im_video);
    b.Bind("btn_close", btn_close);
    b.Bind("im_process", im_process);
    b.Bind("tx_process", tx_process);
    b.Bind("tx_processDesc", tx_processDesc);
    b.Bind("btn_process", btn_process);
}

// Worked out anew at each call from the kind and the current game data, so mtype must be set
// first.
bool RedPackageView::IsCash() const { return mtype == 2 && DataConfig().has200; }

void RedPackageView::OnOpen() {
    Host().SetUIModel(true);
    // Records that this view owes the board a release; ReleaseBoard does nothing without it.
    holdsBoard_ = true;
    // Starts at no size and grows to full size in half a second, with OutBack's slight overshoot.
    panel->localScale = engine::Vector3{0, 0, 1};
    engine::Tweens::Scale(panel, engine::Vector3{1, 1, 1}, 0.5f).SetEase(engine::Ease::OutBack);
    // A layout may already have put the component on the picture; a second one would start its own
    // idle as well.
    if (!im_red->gameObject()->GetComponent<RedPackageItem>()) im_red->gameObject()->AddComponent<RedPackageItem>();
    btn_close->gameObject()->SetActive(false);
    // The kind is not known yet here, as the opener sets it after opening; whether the button may
    // appear is therefore decided when the delay ends.
    Invoke("DelayShowCloseBtn", [this] { DelayShowCloseBtn(); }, DataConfig().delayShowCloseBtn);
    if (GameMgr::Instacne) GameMgr::Instacne->PlaySound("hongbaolaile");
    SetBtnFunc(btn_close);
    btn_close->onClick.AddListener([this] { ClickClose(); });
    SetBtnFunc(btn_open);
    btn_open->onClick.AddListener([this] { ClickOpen(); });
}

// A cash packet stays fixed only while no cash grant has been counted: at 0 grants the button
// remains hidden, at 1 it appears.
void RedPackageView::DelayShowCloseBtn() {
    const bool fixed = mtype == 4 || (IsCash() && UserInfo::Instance().getFalseMoneyTimes == 0);
    btn_close->gameObject()->SetActive(!fixed);
}

void RedPackageView::ClickClose() {
    // Callback and level are taken before Close, so nothing below depends on the view's members
    // afterwards.
    auto closed = onClickBtnClose;
    const int level = Host().curLevel();
    Close();
    if (closed) closed(true);
    AnalyticsEvent pop{"pop_click", {{"pop_button_element", "点击关闭"}}, {{"level_number", level}}, {}};
    Send(pop);
}

void RedPackageView::SetRedpackType(int type, int lvl_, int pos_) {
    // Stored before anything else, because IsCash and ShowProgress both read the kind.
    mtype = type;
    lvl = lvl_;
    pos = pos_;
    const bool cash = IsCash();
    const UserInfo& user = UserInfo::Instance();
    auto& money = shell::DataModelManager::Instance().GetDataModel<MoneyDM>();
    go_cash->SetActive(cash);
    go_normal->SetActive(!cash);
    if (cash) tx_cashPrice->text = fmt::format("<size=150>{}</size>元", money.GetCurFalseConfigPriceDesc());
    im_red->sprite = engine::AssetCatalogue::Get().LoadSprite(fmt::format("red{}", type));
    // Kind 2 keeps the layout's background; the others get black at 1/255 opacity, practically
    // invisible.
    if (type != 2) bg->color = engine::Color{0, 0, 0, 1.0f / 255};
    // The video mark must agree with the free cases in ClickOpen: after 3 cash grants the next is
    // still free and shows no mark, after 4 it needs a video and shows it. Change both conditions
    // together.
    im_video->SetActive(!(type == 4 || (cash && user.getFalseMoneyTimes <= 3)));

    const int level = Host().curLevel();
    // Kinds other than 4, 2 and 1 send no event here but still get their progress shown below.
    if (type == 4) {
        Send({"PullzeGame",
              {{"activity_state", "展示新人红包"}, {"packet_kind", "新人红包"}},
              {{"activity_state_value", 21}, {"level_number", lvl}},
              {}});
        Send({"new_user_guide", {{"activity_state", "开启新人红包5"}}, {{"activity_state_value", 5}}, {}});
    } else if (type == 2) {
        Send({"PullzeGame",
              {{"activity_state", "展示幸运红包"}, {"packet_kind", "幸运红包"}},
              {{"activity_state_value", 7}, {"level_number", lvl}},
              {}});
        Send({"pop_show", {{"pop_title", "方块红包弹窗"}}, {{"level_number", level}}, {}});
    } else if (type == 1) {
        Send({"PullzeGame",
              {{"activity_state", "展示关卡红包"}, {"packet_kind", "闯关红包"}},
              {{"activity_state_value", 4}, {"level_number", lvl}},
              {{"success_time", Host().LevelSeconds()}}});
        Send({"pop_show", {{"pop_title", "关卡红包领取弹窗"}}, {{"level_number", lvl}}, {}});
    }
    ShowProgress();
}

// Fills the bar at the bottom in one of two ways: the cash packet measures pseudo money against a
// fixed 200, the others show the current coupon tier from MoneyDM. The button's action is chosen
// along with it.
void RedPackageView::ShowProgress() {
    SetBtnFunc(btn_process);
    if (IsCash()) {
        const float held = UserInfo::Instance().falseMoneyNum;
        // The bar takes a share of 1: 50 held gives 0.25.
        im_process->fillAmount = held / 200.0f;
        tx_process->text = fmt::format("{:.2f}元", held);
        tx_processDesc->text = "";
        btn_process->onClick.AddListener([] {
            ClickSound();
            links::Views().ShowTips(kNotReached);
        });
        return;
    }
    auto& money = shell::DataModelManager::Instance().GetDataModel<MoneyDM>();
    const RedPackageConfig* tier = money.GetCurRedpackConfig();
    const RedpackProcess process = money.GetCurRedpackProcess(tier);
    // Progress may pass the target, so the ratio is held between 0 and 1 for the bar; the
    // unclamped value still decides the text and the button.
    im_process->fillAmount = static_cast<float>(std::min(1.0, std::max(0.0, process.ratio)));
    // There may be no current tier, in which case the price reads as 0.
    tx_process->text = fmt::format("{}元", tier ? tier->price : 0.0f);
    // Without a tier there is no progress to put in brackets.
    tx_processDesc->text = process.ratio >= 1 || process.progress.empty()
                               ? process.condition
                               : fmt::format("{}({})", process.condition, process.progress);
    // Copied into the listener, so the button judges by the progress that was on display when the
    // bar was filled, not by a later figure.
    const double ratio = process.ratio;
    btn_process->onClick.AddListener([this, ratio] {
        ClickSound();
        if (ratio < 1) {
            links::Views().ShowTips(kNotReached);
            return;
        }
        shell::UIMgr* ui = shell::UIMgr::Instance();
        shell::VIewBase* screen = ui ? ui->OpenByName("RedpackWithdrawalView") : nullptr;
        if (!screen) return;
        auto* canvas = screen->gameObject()->GetComponent<engine::Canvas>();
        // The screen needs a canvas of its own for its sorting order to count apart from its
        // parent's; one already there is reused.
        if (!canvas) canvas = screen->gameObject()->AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = kFrontOrder;
        // The withdrawal screen's closing gives the board back; the offer is still up.
        engine::Weak<shell::VIewBase> open(screen);
        StartCoroutine(UIModelAfter(open));
    });
}

// Leads to OnSuccess by one of two ways. Kind 4 and the cash packet with 0 to 3 grants behind it
// go straight there; from 4 grants on, and for every other packet, a rewarded video comes first.
void RedPackageView::ClickOpen() {
    if (opening_) return;
    const char* state = mtype == 4 ? "点击领取新人红包" : IsCash() ? "点击领取现金红包" : mtype == 2 ? "点击领取幸运红包" : "点击领取关卡红包";
    Send({"PullzeGame", {{"activity_state", state}}, {{"level_number", lvl}}, {}});
    if (mtype == 4 || (IsCash() && UserInfo::Instance().getFalseMoneyTimes < 4)) {
        OnSuccess();
        return;
    }
    // The video can outlast the offer, so the callback holds only a weak handle and drops the
    // reward step if the view is gone or going.
    engine::Weak<RedPackageView> self(this);
    links::Adverts().ShowRewardVideo(mtype == 2 ? id_redpack_fangkuai_video : id_redpack_passlevel_video, true, [self] {
        if (RedPackageView* v = self.get(); v && !v->gameObject()->isDestroying()) v->OnSuccess();
    });
}

// Credits the packet at most once per view: opening_ is set here and not cleared again, so a
// second video callback ends at the first line even if two videos were started before either
// finished.
void RedPackageView::OnSuccess() {
    if (opening_) return;
    opening_ = true;
    GameMgr* g = GameMgr::Instacne;
    // The result is reported by a copy of this view's state: the view is closed before the credit
    // answers.
    const int type = mtype, level = lvl;
    // Settled before the credit, so a change in the game data cannot turn the report into another
    // kind's.
    const bool cash = IsCash();
    auto closed = onClickBtnClose;
    auto report = [type, level, cash, closed](bool r) {
        RedPackageView::Report(type, level, cash, r);
        if (closed) closed(false);
    };
    // Pseudo money is added on the spot, with no answer to wait for, so the result is reported
    // before closing; it counts as failed only without a controller.
    if (cash) {
        auto& money = shell::DataModelManager::Instance().GetDataModel<MoneyDM>();
        if (g) g->AddFalseMoney(money.GetCurFalseConfigPrice());
        report(g != nullptr);
        Close();
        return;
    }
    // From here on only locals are used, since the coupon credit answers through a callback that
    // may run long after the view has gone.
    Close();
    if (!g) {
        report(false);
        return;
    }
    // Kind 4 is credited as coupon kind 1 against the level before the current one (curLevelID 2
    // passes 1); the rest go as coupon kind 5 with no level.
    if (type == 4) g->AddRedpack(1, report, UserInfo::Instance().curLevelID - 1, 2);
    else g->AddRedpack(5, report, std::nullopt, type == 1 ? 0 : 2);
}

void RedPackageView::AddResult(bool r) {
    Report(mtype, lvl, IsCash(), r);
    if (onClickBtnClose) onClickBtnClose(false);
}

// Static, so it can run without a view. Failure sends one event and stops, cash success likewise;
// a coupon success sends the closing event, preceded for kind 1 by an extra click event with the
// coupons added.
void RedPackageView::Report(int type, int lvl, bool cash, bool r) {
    GameMgr* g = GameMgr::Instacne;
    // Done for failures too, before the outcome is looked at.
    if (g) g->CheckUserDataLocalAndServer();
    const int added = g ? g->addRedpackNum : 0;
    if (!r) {
        const char* state = type == 4 ? "领取新人红包校验失败" : cash ? "领取现金红包校验失败" : type == 2 ? "领取幸运红包校验失败" : "领取关卡红包校验失败";
        const char* kind = type == 4 ? "新人红包" : type == 2 ? "方块红包" : "闯关红包";
        Send({"PullzeGame",
              {{"activity_state", state}, {"packet_kind", kind}, {"reward_kind", cash ? "现金红包" : "红包券"}},
              {},
              {}});
        return;
    }
    if (cash) {
        Send({"PullzeGame",
              {{"activity_state", "领取现金红包成功"}, {"packet_kind", "方块红包"}, {"reward_kind", "现金红包"}},
              {{"activity_state_value", 21}},
              {{"reward_number_f", g ? g->addFalseNum : 0.0f}}});
        return;
    }
    if (type == 1)
        Send({"pop_click",
              {{"packet_kind", "红包券"}},
              {{"level_number", Host().curLevel()}, {"is_need_view_ad", 1}, {"packet_money", added}},
              {}});
    const char* state = type == 1 ? "领取关卡红包成功" : type == 4 ? "领取新人红包成功" : "领取幸运红包成功";
    const char* kind = type == 1 ? "闯关红包" : type == 4 ? "新人红包" : "方块红包";
    const int value = type == 1 ? 5 : type == 4 ? 22 : 8;
    Send({"PullzeGame",
          {{"activity_state", state}, {"packet_kind", kind}, {"reward_kind", "红包券"}},
          {{"activity_state_value", value}, {"level_number", lvl}, {"reward_number", added}},
          {}});
}

void RedPackageView::OnClose() {
    // Drops the pending reveal of the close button if the offer closes before its delay is over.
    CancelInvoke();
    ReleaseBoard(true);
}

// A scene change destroys the view without closing it: the next board must still take taps.
void RedPackageView::OnDestroy() { ReleaseBoard(false); }

// The first release wins. When destruction follows a normal close, the flag is already down, so
// the second call cannot free a board that another screen has stopped in the meantime.
void RedPackageView::ReleaseBoard(bool resume) {
    if (!holdsBoard_) return;
    holdsBoard_ = false;
    shell::LevelHost& host = Host();
    host.SetUIModel(false);
    if (resume) host.ResumeBoard();
}

} // namespace economy
