#include "shell/level/LevelView.h"

#include "config/level/LevelData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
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

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace shell {

namespace {

constexpr int kTargetUpOrder = 312;  // the tutorial shade draws below this
constexpr const char* kClickSound = "ui_click";
constexpr const char* kToolFields[] = {"btn_tools", "btn_tools_2", "btn_tools_3"};

using Bus = EventMgr;
using Delegate = EventMgr::MyDelegate;

LevelHost& Host() { return engine::Services::Get<LevelHost>(); }

} // namespace

void LevelView::BindFields(engine::FieldBinder& b) {
    b.Bind("top", top);
    b.Bind("top_btm", top_btm);
    b.Bind("btm_top", btm_top);
    b.Bind("toolGo", toolGo);
    // One field per booster button, so that each can be named on its own.
    btn_tools.assign(std::size(kToolFields), nullptr);
    for (std::size_t i = 0; i < std::size(kToolFields); ++i) b.Bind(kToolFields[i], btn_tools[i]);
    b.Bind("go_limit", go_limit);
    b.Bind("tx_limitNum", tx_limitNum);
    b.BindList("targetItems", targetSlots);
    b.Bind("starProcess", starProcess);
    b.BindList("starGos", starGos);
    b.Bind("tx_level", tx_level);
    b.Bind("btn_Skip", btn_Skip);
    b.Bind("btn_small_red", btn_small_red);
}

void LevelView::OnOpen() {
    targetItems.clear();
    for (engine::GameObject* slot : targetSlots) {
        TargetItem item;
        item.go = slot;
        if (engine::GameObject* icon = slot->FindChild("im_icon")) item.im_icon = icon->GetComponent<engine::Image>();
        if (engine::GameObject* num = slot->FindChild("tx_Num")) item.tx_Num = num->GetComponent<engine::Text>();
        targetItems.push_back(item);
    }
    Bus::Add(EventNames::ChangeLevelTarget, Delegate::Bind<&LevelView::OnChangeTarget>(this));
    Bus::Add(EventNames::ChangeLevelLimit, Delegate::Bind<&LevelView::OnChangeLimit>(this));
    Bus::Add(EventNames::CompleteOneTarget, Delegate::Bind<&LevelView::OnCompleteOnTarget>(this));
    Bus::Add(EventNames::CompleteLevelAllTarget, Delegate::Bind<&LevelView::OnCompleteLevelAllTarget>(this));
    Bus::Add(EventNames::ChangeToolsState, Delegate::Bind<&LevelView::CheckToolsState>(this));
    subscribed_ = true;
    InitLevel();
}

void LevelView::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    Bus::Remove(EventNames::ChangeLevelTarget, Delegate::Bind<&LevelView::OnChangeTarget>(this));
    Bus::Remove(EventNames::ChangeLevelLimit, Delegate::Bind<&LevelView::OnChangeLimit>(this));
    Bus::Remove(EventNames::CompleteOneTarget, Delegate::Bind<&LevelView::OnCompleteOnTarget>(this));
    Bus::Remove(EventNames::CompleteLevelAllTarget, Delegate::Bind<&LevelView::OnCompleteLevelAllTarget>(this));
    Bus::Remove(EventNames::ChangeToolsState, Delegate::Bind<&LevelView::CheckToolsState>(this));
}

void LevelView::InitLevel() {
    LevelHost& host = Host();
    curLvlData = host.CurLvlData();
    tx_level->text = std::to_string(host.curLevel());
    ShowLimit();
    // The goals in the level's goal order, one slot each while slots last; spare slots hide.
    targetGoDic.clear();
    std::size_t n = 0;
    if (curLvlData) {
        for (const auto& [code, count] : curLvlData->target.taskCodeNum) {
            if (n >= targetItems.size()) break;
            TargetItem& item = targetItems[n++];
            targetGoDic[code] = item.im_icon ? item.im_icon->gameObject() : item.go;
            if (item.im_icon) item.im_icon->sprite = host.GetSpriteCode(code);
            if (item.tx_Num) item.tx_Num->text = std::to_string(count);
        }
    }
    for (std::size_t i = 0; i < targetItems.size(); ++i) targetItems[i].go->SetActive(i < n);
    // Booster buttons, wired afresh: a reopened screen must not stack listeners.
    for (std::size_t i = 0; i < btn_tools.size(); ++i) {
        SetBtnFunc(btn_tools[i]);
        const int index = static_cast<int>(i);
        btn_tools[i]->onClick.AddListener([this, index] {
            Host().PlaySound(kClickSound);
            OnClickTool(index);
        });
    }
    CheckToolsState();
    // No stars yet; the skip button waits until every goal is met.
    curStarCount = 0;
    starProcess->fillAmount = 0;
    for (engine::GameObject* star : starGos) star->SetActive(false);
    btn_Skip->gameObject()->SetActive(false);
    // The top bar clears the screen's cut-outs; the booster bar sits halfway between the board's
    // bottom edge and the bottom panel.
    if (auto* rt = top->GetComponent<engine::RectTransform>()) {
        const engine::Vector2 at = rt->anchoredPosition();
        rt->SetAnchoredPosition({at.x, -ResMgr::Instance().offsetHeight});
    }
    engine::UiSystem::Refresh(gameObject());
    if (host.BoardExists()) {
        engine::Vector3 own = toolGo->position();
        own.y = host.min_height();
        const engine::Vector3 anchor = btm_top->position();
        toolGo->SetPosition({(own.x + anchor.x) * 0.5f, (own.y + anchor.y) * 0.5f, own.z});
    }
    // The board-cell red packet takes one tap only; its holder starts hidden until the board
    // places it.
    SetBtnFunc(btn_small_red);
    btn_small_red->onClick.AddListener([this] {
        Host().OnClickRedpack();
        SetBtnFunc(btn_small_red);
    });
    if (engine::GameObject* holder = smallRedHolder()) holder->SetActive(false);
}

void LevelView::ShowLimit() {
    LevelHost& host = Host();
    const bool hasStep = host.hasStep();
    tx_limitNum->text = hasStep ? std::to_string(host.totalStep()) : "∞";
    go_limit->SetActive(hasStep);
}

engine::GameObject* LevelView::smallRedHolder() const {
    return btn_small_red ? btn_small_red->gameObject()->parent() : nullptr;
}

void LevelView::OnChangeLimit(const std::any&) { ShowLimit(); }

void LevelView::OnChangeTarget(const std::any&) {
    LevelHost& host = Host();
    if (!curLvlData) return;
    std::size_t i = 0;
    for (const auto& [code, count] : curLvlData->target.taskCodeNum) {
        if (i >= targetItems.size()) break;
        if (engine::Text* num = targetItems[i++].tx_Num) num->text = std::to_string(std::max(0, count - host.Collected(code)));
    }
}

int LevelView::StarsForFraction(float fraction) {
    if (fraction >= 0.7f) return 3;
    if (fraction >= 0.45f) return 2;
    if (fraction >= 0.2f) return 1;
    return 0;
}

void LevelView::OnCompleteOnTarget(const std::any& data) {
    const float* fraction = std::any_cast<float>(&data);
    if (!fraction) {
        spdlog::warn("[shell] CompleteOneTarget without a fraction; ignored");
        return;
    }
    engine::Tweens::Kill(starProcess);
    engine::Image* bar = starProcess;
    engine::Tweens::Float(
        bar, [bar] { return bar->fillAmount; }, [bar](float v) { bar->fillAmount = v; }, *fraction, 0.2f);
    const int earned = StarsForFraction(*fraction);
    if (earned == 0 || curStarCount >= earned) return;
    LevelHost& host = Host();
    for (int i = 0; i < earned && i < static_cast<int>(starGos.size()); ++i) {
        engine::GameObject* star = starGos[static_cast<std::size_t>(i)];
        if (star->activeSelf()) continue;
        star->SetActive(true);
        host.PlayEffect("SFX_Resultstar", star->position());
        host.PlaySound(fmt::format("ui_popup_star{}", i + 1));
    }
    curStarCount = earned;
}

void LevelView::OnCompleteLevelAllTarget(const std::any&) {
    SetToolsGo(false);
    btn_Skip->gameObject()->SetActive(true);
    SetBtnFunc(btn_Skip);
    btn_Skip->onClick.AddListener([] { Host().StopWaitGameOverToEnd(); });
}

void LevelView::CheckToolsState(const std::any&) {
    LevelHost& host = Host();
    for (std::size_t i = 0; i < btn_tools.size(); ++i) {
        const int tool = static_cast<int>(i) + 1;
        engine::GameObject* button = btn_tools[i]->gameObject();
        engine::GameObject* sign = button->FindChild("Sign");
        if (sign && !eff_Tools.count(static_cast<int>(i))) {
            engine::GameObject* eff = host.PlayEffect("SFX_Prop", sign->position());
            if (eff) eff->SetParent(sign, true);
            eff_Tools[static_cast<int>(i)] = eff;
        }
        if (sign) sign->SetActive(host.selectTool() == tool);
        if (engine::GameObject* label = button->FindChild("Text"))
            if (auto* text = label->GetComponent<engine::Text>()) {
                const int count = host.ToolCount(tool);
                text->text = count != 0 ? std::to_string(count) : "+";
            }
    }
}

void LevelView::OnClickTool(int index) {
    LevelHost& host = Host();
    if (!host.BoardExists()) return;
    const int tool = index + 1;
    if (host.ToolCount(tool) != 0) {
        host.ChangeToolState(tool);
        CheckToolsState();
        return;
    }
    engine::Weak<LevelView> self(this);
    engine::Services::Get<LevelOffers>().OfferToolVideo(tool, [self, index] {
        if (LevelView* v = self.get()) v->OnClickTool(index);
    });
}

void LevelView::SetToolsGo(bool show) { toolGo->SetActive(show); }

void LevelView::SetSamllRedPos(engine::Vector3 position) {
    engine::GameObject* holder = smallRedHolder();
    if (!holder) return;
    holder->SetActive(true);
    const engine::Vector3 at = holder->position();
    holder->SetPosition({position.x, position.y, at.z});
    LevelHost& host = Host();
    host.RecordSmallRedpackLevel(host.curLevel());
}

void LevelView::OnClickSmallRedpack() {
    LevelHost& host = Host();
    // The packet belongs to a board: none without one, and none once the level is ending.
    if (!host.BoardExists() || host.isGameEnding()) return;
    engine::Weak<LevelView> self(this);
    auto closed = [self] {
        LevelView* v = self.get();
        if (!v) return;
        v->smallposIndex = -1;
        if (engine::GameObject* holder = v->smallRedHolder()) holder->SetActive(false);
        // The reward view's closing resumes the board.
        Host().ResumeBoard();
    };
    engine::Services::Get<LevelOffers>().OpenSmallRedpackReward(host.curLevel(), closed);
    host.PlaySound(kClickSound);
}

engine::Vector3 LevelView::GetTargetPos() const {
    return targetItems.empty() ? engine::Vector3{} : targetItems.front().go->position();
}

void LevelView::ShowTarget_Up(bool up) {
    if (targetItems.empty()) return;
    engine::GameObject* slot = targetItems.front().go;
    auto* canvas = slot->GetComponent<engine::Canvas>();
    if (up) {
        if (!canvas) canvas = slot->AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = kTargetUpOrder;
        canvas->sortingLayer = engine::kLayerUI;
    } else if (canvas) {
        engine::GameObject::Destroy(canvas);
    }
}

} // namespace shell
