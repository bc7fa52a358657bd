/*
 * Runs the level screen around the board: goals, moves, stars, boosters, floating packets, the
 * ticker and the daily pop-ups. OnOpen subscribes to the board's events and calls InitLevel, which
 * resets the display, wires the buttons, places the bars and starts the timed parts. After that
 * the events drive the updates, and values are read back from LevelHost instead of being kept
 * here. Rewards and offers go through LevelOffers, whose callbacks hold the view weakly. BoardRoom
 * works from the layout file alone, so the board can ask for its margins before the screen exists.
 */
#include "shell/level/LevelView.h"

#include "config/level/LevelData.h"
#include "engine/core/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/core/Services.h"
#include "engine/storage/Settings.h"
#include "engine/util/Json.h"
#include "engine/util/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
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

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace shell {

namespace {

constexpr int kTargetUpOrder = 312;  // the tutorial shade draws below this
constexpr const char* kClickSound = "ui_click";
// The position in this list is the booster's index: entry i is tool i + 1 for LevelHost and row i
// of kToolOffers, so the three must keep the same order.
constexpr const char* kToolFields[] = {"btn_tools", "btn_tools_2", "btn_tools_3"};
constexpr const char* kSaveBoxKey = "savebox_entertime";

using Bus = EventMgr;
using Delegate = EventMgr::MyDelegate;

LevelHost& Host() { return engine::Services::Get<LevelHost>(); }

// The ticker sits this far above the board's upper line (reference pixels).
constexpr float kLampLift = 20;

// The layout file as written, for what is needed before the screen is built; null when the file
// is missing or unreadable.
const engine::Json& LayoutDoc() {
    // Parsed on first use and kept for the whole process, which lets the functions below hand out
    // pointers into it. A failed read is kept as null in the same way and is not tried again.
    static const engine::Json doc = [] {
        const auto text = engine::Resources::LoadText(std::string(engine::Layouts::kFolder) + "LevelPanel");
        engine::Json parsed = text ? engine::ParseJson(*text) : engine::Json();
        return parsed.is_object() && parsed.contains("root") ? parsed : engine::Json();
    }();
    return doc;
}

// Searches depth first, a node before its children, so the first match in layout order wins. The
// result points into the given document and is valid as long as that is.
const engine::Json* FindField(const engine::Json& node, std::string_view field) {
    if (!node.is_object()) return nullptr;
    if (node.value("field", "") == field) return &node;
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const auto& child : *children)
            if (const engine::Json* hit = FindField(child, field)) return hit;
    return nullptr;
}

const engine::Json* LayoutNode(std::string_view field) {
    const engine::Json& doc = LayoutDoc();
    // A document that is not null has passed the check for "root" in LayoutDoc, which the const
    // lookup here relies on, since it cannot add a missing key.
    return doc.is_null() ? nullptr : FindField(doc["root"], field);
}

// A node's `rect` number `key`[axis] (size or pos), 0 when absent.
float RectValue(std::string_view field, const char* key, std::size_t axis) {
    const engine::Json* node = LayoutNode(field);
    if (!node || !node->contains("rect")) return 0;
    const engine::Json& rect = (*node)["rect"];
    const auto it = rect.find(key);
    // Axis 0 is x and axis 1 is y: a size of [600, 90] gives 90 for axis 1. A short array or an
    // entry that is not a number counts as absent.
    if (it == rect.end() || !it->is_array() || it->size() <= axis || !(*it)[axis].is_number()) return 0;
    return (*it)[axis].get<float>();
}

} // namespace

// The top bar hangs from the screen's top edge and btm_top stands on its bottom edge (the
// layout's anchors). PlaceBars centres the packets' row between the bar's lower edge and the
// ticker's centre line: for the row to touch neither, that gap holds the row's height plus the
// ticker's, half of each on either side of the row's centre.
LevelView::BarRoom LevelView::BoardRoom() {
    if (LayoutDoc().is_null()) {
        spdlog::warn("[shell] LevelPanel cannot be read; the board keeps no room for its bars");
        return {};
    }
    const float topBar = RectValue("top", "size", 1), row = RectValue("redPackageGo", "size", 1);
    const float lamp = RectValue("lampGo", "size", 1);
    BarRoom room;
    // With a cut-out of 40, a bar of 100, a row of 80 and a ticker of 40, the room is 40 + 100 +
    // 80 + 40 + 20 = 280. Between the bar and the ticker's centre that leaves 120, so the row's
    // centre has 60 on either side: 40 for half the row and 20 for half the ticker.
    room.top = ResMgr::Instance().offsetHeight + topBar + row + lamp + kLampLift;
    room.bottom = RectValue("btm_top", "pos", 1) + RectValue("toolGo", "size", 1);
    return room;
}

void LevelView::BindFields(engine::FieldBinder& b) {
    b.Bind("top", top);
    b.Bind("top_btm", top_btm);
    b.Bind("btm_top", btm_top);
    b.Bind("toolGo", toolGo);
    // One field per booster button, so that each can be named on its own.
    btn_tools.assign(std::size(kToolFields), nullptr);
    // The vector already has its full size at this point, because btn_tools[i] must name an
    // existing element.
    for (std::size_t i = 0; i < std::size(kToolFields); ++i) b.Bind(kToolFields[i], btn_tools[i]);
    b.Bind("go_limit", go_limit);
    b.Bind("tx_limitNum", tx_limitNum);
    b.BindList("targetItems", targetSlots);
    b.Bind("starProcess", starProcess);
    b.BindList("starGos", starGos);
    b.Bind("tx_level", tx_level);
    b.Bind("btn_Skip", btn_Skip);
    b.Bind("btn_small_red", btn_small_red);
    b.Bind("redPackageGo", redPackageGo);
    b.Bind("lampGo", lampGo);
    b.BindList("reds", reds);
    b.Bind("lampPre", lampPre);
}

// Collects each goal slot's parts, subscribes, and only then sets up the level, so that changes
// raised during or after InitLevel reach the handlers.
void LevelView::OnOpen() {
    targetItems.clear();
    for (engine::GameObject* slot : targetSlots) {
        TargetItem item;
        item.go = slot;
        // The entry is kept even when a child is missing, with a null pointer in its place;
        // InitLevel and OnChangeTarget test for that.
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

// Removal has to name the same event and method pairs as OnOpen. An event added there needs its
// line here too, or the bus would keep a delegate to a destroyed view.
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
    // The level data is held for the life of the screen, because OnChangeTarget walks the same
    // goals in the same order to find each one's slot.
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
            // The goal's code leads to its icon, or to the whole slot when the slot has no icon.
            targetGoDic[code] = item.im_icon ? item.im_icon->gameObject() : item.go;
            if (item.im_icon) item.im_icon->sprite = host.GetSpriteCode(code);
            if (item.tx_Num) item.tx_Num->text = std::to_string(count);
        }
    }
    // After the loop n is the number of goals placed. With two goals and four slots, slots 0 and 1
    // show and slots 2 and 3 hide; without level data n is 0 and every slot hides.
    for (std::size_t i = 0; i < targetItems.size(); ++i) targetItems[i].go->SetActive(i < n);
    // Booster buttons, wired afresh: a reopened screen must not stack listeners.
    for (std::size_t i = 0; i < btn_tools.size(); ++i) {
        SetBtnFunc(btn_tools[i]);
        // The index is copied into the listener, so each button keeps its own number after the
        // loop has moved on.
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
    PlaceBars();
    // The board-cell red packet takes one tap only; its holder starts hidden until the board
    // places it.
    SetBtnFunc(btn_small_red);
    btn_small_red->onClick.AddListener([this] {
        Host().OnClickRedpack();
        SetBtnFunc(btn_small_red);
    });
    if (engine::GameObject* holder = smallRedHolder()) holder->SetActive(false);

    // Floating packets stay on screen from one level to the next.
    for (std::size_t k = 0; k < reds.size() && k < std::size(redStates); ++k) {
        SetBtnFunc(reds[k]);
        reds[k]->onClick.AddListener([this, k] {
            engine::Weak<LevelView> self(this);
            engine::Services::Get<LevelOffers>().ClickFloatingRedpack([self, k] {
                // The state is cleared before the view is looked up, because it outlasts the
                // screen: if the view has gone meanwhile, the next one must not bring the used
                // packet back.
                redStates[k] = false;
                if (LevelView* v = self.get())
                    if (engine::GameObject* holder = v->redHolder(k)) holder->SetActive(false);
            });
        });
        if (engine::GameObject* holder = redHolder(k)) holder->SetActive(redStates[k]);
    }
    const LevelTuning tuning = engine::Services::Get<LevelOffers>().Tuning();
    // The old timer is cancelled first, so that setting up a level again does not leave two of
    // them adding packets.
    CancelInvoke("ShowRed");
    // Packets come from level 4 on, and a zero or negative interval switches them off. At 30 the
    // first appears after 30 seconds and another is tried every 30 seconds.
    if (tuning.redPackFuncState && host.curLevel() > 3 && tuning.showRedpackageInteralTime_Level > 0)
        InvokeRepeating("ShowRed", [this] { ShowRed(); }, tuning.showRedpackageInteralTime_Level,
                        tuning.showRedpackageInteralTime_Level);
    StartCoroutine(IELamp());
    StartCoroutine(DelayCheckCurDaySaveBox());
}

// The top bar clears the screen's cut-outs. The booster bar sits halfway between the board's lower
// edge and the bottom anchor; the ticker just above the board's upper edge, and the floating
// packets' row halfway between the top bar and the ticker.
void LevelView::PlaceBars() {
    LevelHost& host = Host();
    if (auto* rt = top->GetComponent<engine::RectTransform>()) {
        const engine::Vector2 at = rt->anchoredPosition();
        rt->SetAnchoredPosition({at.x, -ResMgr::Instance().offsetHeight});
    }
    // The layout is refreshed before any world position is read, since the steps below depend on
    // where the top bar has just moved.
    engine::UiSystem::Refresh(gameObject());
    // Without a board there are no edges to align to, so only the cut-out offset is applied and
    // the other bars keep their layout places.
    if (!host.BoardExists()) return;
    engine::Vector3 own = toolGo->position();
    own.y = host.min_height();
    const engine::Vector3 anchor = btm_top->position();
    // The midpoint of the two heights: a board edge at -300 and an anchor at -600 put the bar at
    // -450.
    toolGo->SetPosition({(own.x + anchor.x) * 0.5f, (own.y + anchor.y) * 0.5f, own.z});
    // A tall board leaves less than the bar's height: the bar shrinks to the gap, so that it never
    // covers the board's frame.
    if (auto* rt = toolGo->GetComponent<engine::RectTransform>()) {
        engine::Vector3 corners[4];
        rt->GetWorldCorners(corners);
        // The world height is divided by the current scale to get the unscaled one, so a repeated
        // call does not shrink the bar further. The lower bound on the divisor avoids a division
        // by zero.
        const float height = (corners[1].y - corners[0].y) / std::max(1e-6f, toolGo->localScale.y);
        const float gap = own.y - anchor.y;
        // A bar of 100 in a gap of 80 is scaled to 0.8, and in a gap of 150 it stays at 1. When
        // either measure is not positive no ratio makes sense, and the full size is kept.
        const float scale = height > 0 && gap > 0 ? std::min(1.0f, gap / height) : 1.0f;
        toolGo->localScale = {scale, scale, 1};
    }

    const engine::Vector3 row = redPackageGo->position();
    lampGo->SetPosition({row.x, host.max_height(), lampGo->position().z});
    // The height comes from the board in world space, but the lift is in reference pixels, so it
    // is added to the local position once the world position has been set.
    engine::Vector3 local = lampGo->localPosition;
    local.y += kLampLift;
    lampGo->localPosition = local;
    const engine::Vector3 top_at = top_btm->position(), lamp_at = lampGo->position();
    // This has to come after the ticker is placed, because the row is centred between top_btm and
    // the ticker's final position.
    redPackageGo->SetPosition({(top_at.x + lamp_at.x) * 0.5f, (top_at.y + lamp_at.y) * 0.5f, row.z});
}

// Packets are shown and hidden through the button's parent. The result is null for an index out of
// range, an unbound button or a button without a parent.
engine::GameObject* LevelView::redHolder(std::size_t k) const {
    return k < reds.size() && reds[k] ? reds[k]->gameObject()->parent() : nullptr;
}

// Brings up one hidden packet, picked at random. Places already showing a packet and the one at
// smallposIndex are left out, and when none remains the tick does nothing until the next interval.
void LevelView::ShowRed() {
    std::vector<std::size_t> candidates;
    for (std::size_t k = 0; k < reds.size() && k < std::size(redStates); ++k) {
        engine::GameObject* holder = redHolder(k);
        if (holder && !holder->activeSelf() && static_cast<int>(k) != smallposIndex) candidates.push_back(k);
    }
    if (candidates.empty()) return;
    const std::size_t k =
        candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    redHolder(k)->SetActive(true);
    // Recording the state is what makes the packet reappear when InitLevel runs for the next
    // level.
    redStates[k] = true;
}

// Builds a new ticker row beside the template, or returns null. The prepared document is shared by
// all calls, so the layout is searched and edited once.
engine::GameObject* LevelView::CopyLampRow() {
    // The row is copied from the template node as the layout describes it.
    static engine::Json rowDoc;
    if (rowDoc.is_null()) {
        const engine::Json* node = LayoutNode("lampPre");
        if (!node) {
            spdlog::warn("[shell] LevelPanel has no ticker row template");
            // An empty object marks the failed search: it is not null, so later calls skip the
            // search and its warning, and the test for "root" below ends them.
            rowDoc = engine::Json::object();
            return nullptr;
        }
        engine::Json row = *node;
        // The copy drops the field name so that it is not a second lampPre, and it is set active
        // whatever the template's own state is.
        row.erase("field");
        row["active"] = true;
        rowDoc = {{"layout", "LampRow"}, {"root", row}};
    }
    if (!rowDoc.contains("root")) return nullptr;
    std::string error;
    engine::GameObject* copy = engine::Layouts::Build(rowDoc, "LampRow", lampPre->parent(), error);
    if (!copy) spdlog::warn("[shell] ticker row: {}", error);
    return copy;
}

// The rows on the strip are fields of the view (`lamp_desc`, `lamp_price`), so that automation
// reads what the ticker shows; rows gone off the strip drop out.
void LevelView::ListLampRow(engine::GameObject* row) {
    auto* fields = gameObject()->GetComponent<engine::LayoutFields>();
    if (!fields) return;
    for (const auto& [child, field] : {std::pair{"tx_desc", "lamp_desc"}, std::pair{"tx_price", "lamp_price"}}) {
        auto& nodes = fields->nodes[field];
        // Rows that are gone or being destroyed are removed before the new one is added, so the
        // list does not grow while the ticker runs.
        std::erase_if(nodes, [](const engine::Weak<engine::GameObject>& n) { return !n.get() || n.get()->isDestroying(); });
        if (engine::GameObject* node = row->FindChild(child)) nodes.emplace_back(node);
    }
}

// Sends one row after another across the strip for as long as there are records. It ends for good
// when the list is empty or a row cannot be built, and starts again with the next InitLevel.
engine::Sequence LevelView::IELamp() {
    lampPre->SetActive(false);
    while (true) {
        // The records are fetched anew in every round, so changes to them show up from the next
        // row on.
        const std::vector<TickerRow> rows = engine::Services::Get<LevelOffers>().TickerRecords();
        if (rows.empty()) {
            lampGo->SetActive(false);
            co_return;
        }
        engine::GameObject* row = CopyLampRow();
        if (!row) co_return;
        row->localScale = engine::Vector3::one();
        if (auto* rt = row->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({400, 0});
        engine::UiSystem::Refresh(row);
        const TickerRow& pick = rows[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))];
        if (engine::GameObject* desc = row->FindChild("tx_desc"))
            if (auto* t = desc->GetComponent<engine::Text>()) t->text = fmt::format("{} {}提现了", pick.name, pick.time);
        if (engine::GameObject* price = row->FindChild("tx_price"))
            if (auto* t = price->GetComponent<engine::Text>()) t->text = pick.price;
        ListLampRow(row);
        row->SetActive(true);
        // The row moves from x 400 to -1500 in 15 seconds at constant speed, about 127 units a
        // second. The next row starts after 10 seconds, when this one is near -867, so two rows
        // share the strip for the last 5 seconds.
        engine::Tweens::Float(
            row,
            [row] {
                auto* rt = row->GetComponent<engine::RectTransform>();
                return rt ? rt->anchoredPosition().x : 0.f;
            },
            [row](float x) {
                if (auto* rt = row->GetComponent<engine::RectTransform>()) {
                    rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
                    engine::UiSystem::Refresh(row);
                }
            },
            -1500, 15)
            .SetEase(engine::Ease::Linear);
        // The delayed removal holds the row weakly, because the row may already have gone with its
        // screen.
        engine::Weak<engine::GameObject> gone(row);
        Invoke("LampRowGone", [gone] {
            if (engine::GameObject* r = gone.get()) engine::GameObject::Destroy(r);
        }, 15);
        co_await engine::WaitSeconds{10};
    }
}

// The flag is shared with DelayCheckCurDaySaveBox, which also sets it to hold the wheel back. It
// is set before the view opens, so a missing UIMgr uses up the chance as well.
void LevelView::OpenSpinOnce() {
    if (showSpin) return;
    showSpin = true;
    if (UIMgr* ui = UIMgr::Instance()) ui->OpenByName("SpinView");
}

// Decides between the save box, the wheel and nothing when a level is entered. The first entry
// just stores the time; a later entry on the same day opens the wheel, and one on another day
// opens the save box with the wheel after it.
engine::Sequence LevelView::DelayCheckCurDaySaveBox() {
    co_await engine::WaitSeconds{0.1f};
    LevelOffers& offers = engine::Services::Get<LevelOffers>();
    UIMgr* ui = UIMgr::Instance();
    const bool guide = ui && ui->FindView("NewGuidanceView");
    std::optional<std::int64_t> stored;
    if (engine::Settings::HasKey(kSaveBoxKey)) {
        const std::string text = engine::Settings::GetString(kSaveBoxKey);
        std::int64_t ticks = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
        // The whole text must be a number: from_chars would accept the front of "12ab", so the end
        // pointer is compared too. A bad value leaves stored empty and is treated like a missing
        // one.
        if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
            spdlog::error("[shell] {} holds '{}', not a time: no save box today", kSaveBoxKey, text);
        else stored = ticks;
    }
    const std::int64_t now = offers.NowTicks();
    // Early levels, a running guide and a missing time come before the date check, and setting the
    // flag keeps the wheel closed afterwards as well.
    if (Host().curLevelID() <= 3 || guide || !stored) {
        showSpin = true;
    } else if (offers.DayAndMonth(now) != offers.DayAndMonth(*stored)) {
        // The follow-up coroutine starts only if the save box really opened; otherwise its wait
        // would end at once and the wheel would appear in place of the box.
        if (ui && ui->OpenByName("SaveBoxView")) StartCoroutine(IESpinAfterSaveBox());
    } else {
        OpenSpinOnce();
    }
    // Written in every case, so an unreadable value is replaced and the next entry has a time to
    // compare with.
    engine::Settings::SetString(kSaveBoxKey, std::to_string(now));
}

// The save box's close action: the lucky wheel, once per process.
engine::Sequence LevelView::IESpinAfterSaveBox() {
    // A missing UIMgr also ends the wait, since nothing could report the box as closed any more.
    co_await engine::WaitUntil{[] {
        UIMgr* ui = UIMgr::Instance();
        return !ui || !ui->FindView("SaveBoxView");
    }};
    OpenSpinOnce();
}

// Reads the remaining moves from the host at each call, so the event needs no payload. A level
// without a move limit hides the whole box.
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

// Shows what is still to be collected. Slots are matched by position, so this loop must follow the
// goal order and the slot limit of InitLevel.
void LevelView::OnChangeTarget(const std::any&) {
    LevelHost& host = Host();
    if (!curLvlData) return;
    std::size_t i = 0;
    for (const auto& [code, count] : curLvlData->target.taskCodeNum) {
        if (i >= targetItems.size()) break;
        // Collecting more than the goal shows 0: a goal of 20 with 23 collected would otherwise
        // read -3.
        if (engine::Text* num = targetItems[i++].tx_Num) num->text = std::to_string(std::max(0, count - host.Collected(code)));
    }
}

int LevelView::StarsForFraction(float fraction) {
    if (fraction >= 0.7f) return 3;
    if (fraction >= 0.45f) return 2;
    if (fraction >= 0.2f) return 1;
    return 0;
}

// Moves the progress bar to the reported fraction and lights the stars it has reached. The payload
// must be exactly a float, or the event is dropped.
void LevelView::OnCompleteOnTarget(const std::any& data) {
    const float* fraction = std::any_cast<float>(&data);
    if (!fraction) {
        spdlog::warn("[shell] CompleteOneTarget without a fraction; ignored");
        return;
    }
    // A running fill animation is stopped first, or two of them would write fillAmount at the same
    // time when goals complete in quick succession.
    engine::Tweens::Kill(starProcess);
    engine::Image* bar = starProcess;
    engine::Tweens::Float(
        bar, [bar] { return bar->fillAmount; }, [bar](float v) { bar->fillAmount = v; }, *fraction, 0.2f);
    const int earned = StarsForFraction(*fraction);
    // Stars are only ever added within a level: a fraction that earns no more than the current
    // count changes the bar alone.
    if (earned == 0 || curStarCount >= earned) return;
    LevelHost& host = Host();
    // One event can earn several stars: a jump from 0.1 to 0.75 lights all three in this loop.
    // Those already lit are skipped, so their effect and sound do not repeat.
    for (int i = 0; i < earned && i < static_cast<int>(starGos.size()); ++i) {
        engine::GameObject* star = starGos[static_cast<std::size_t>(i)];
        if (star->activeSelf()) continue;
        star->SetActive(true);
        host.PlayEffect("SFX_Resultstar", star->position());
        host.PlaySound(fmt::format("ui_popup_star{}", i + 1));
    }
    curStarCount = earned;
}

// With the goals met the boosters give way to the skip button, which cuts short the board's wait
// before the end of the level.
void LevelView::OnCompleteLevelAllTarget(const std::any&) {
    SetToolsGo(false);
    btn_Skip->gameObject()->SetActive(true);
    SetBtnFunc(btn_Skip);
    btn_Skip->onClick.AddListener([] { Host().StopWaitGameOverToEnd(); });
}

// Brings each booster button in line with the host: the selection sign and the stock. It serves as
// an event handler and is also called directly after a change made here.
void LevelView::CheckToolsState(const std::any&) {
    LevelHost& host = Host();
    for (std::size_t i = 0; i < btn_tools.size(); ++i) {
        const int tool = static_cast<int>(i) + 1;
        engine::GameObject* button = btn_tools[i]->gameObject();
        engine::GameObject* sign = button->FindChild("Sign");
        // The effect is requested once per button. A null result is stored too, so a missing
        // effect is not asked for again on each refresh.
        if (sign && !eff_Tools.count(static_cast<int>(i))) {
            engine::GameObject* eff = host.PlayEffect("SFX_Prop", sign->position());
            if (eff) eff->SetParent(sign, true);
            eff_Tools[static_cast<int>(i)] = eff;
        }
        // Tools count from 1, so a selectTool of 0 matches no button and hides every sign.
        if (sign) sign->SetActive(host.selectTool() == tool);
        if (engine::GameObject* label = button->FindChild("Text"))
            if (auto* text = label->GetComponent<engine::Text>()) {
                const int count = host.ToolCount(tool);
                // A plus sign in place of 0 tells the player that a tap offers a video for this
                // booster.
                text->text = count != 0 ? std::to_string(count) : "+";
            }
    }
}

// A booster in stock is handed to the board as the tool to switch. With none left, the tap is
// tracked and a rewarded video is offered, whose reward comes back through this same method.
void LevelView::OnClickTool(int index) {
    LevelHost& host = Host();
    if (!host.BoardExists() || index < 0 || index >= static_cast<int>(std::size(kToolOffers))) return;
    const int tool = index + 1;
    if (host.ToolCount(tool) != 0) {
        host.ChangeToolState(tool);
        CheckToolsState();
        return;
    }
    const ToolOffer& offer = kToolOffers[index];
    const int level = host.curLevel();
    LevelOffers& offers = engine::Services::Get<LevelOffers>();
    offers.Track("PullzeGame", {{"activity_state", offer.offer}},
                 {{"activity_state_value", offer.offerValue}, {"level_number", level}});
    engine::Weak<LevelView> self(this);
    // The level is captured at the tap, so both tracking events carry the same number even if the
    // level changes during the video.
    offers.ShowRewardVideo(offer.placement, [self, index, level] {
        const ToolOffer& granted = kToolOffers[index];
        // The stock is set before the view is checked, so the reward holds even when the screen
        // has gone. With a count of 1 the repeated OnClickTool takes the branch for a booster in
        // stock and selects it straight away.
        Host().SetToolCount(index + 1, 1);
        if (LevelView* v = self.get()) v->OnClickTool(index);
        engine::Services::Get<LevelOffers>().Track(
            "PullzeGame", {{"activity_state", granted.confirm}},
            {{"activity_state_value", granted.confirmValue}, {"level_number", level}});
    });
}

// NOTE: the anvil's offer text names the spring fist, and its confirmation starts with a full stop:
// both are the analytics' established values.
const LevelView::ToolOffer LevelView::kToolOffers[3] = {
    {"20002", "点击增加木椎", 15, "确定观看增加木椎视频", 18},
    {"20013", "点击增加弹簧拳", 16, "确定观看增加弹簧拳视频", 19},
    {"20014", "点击增加弹簧拳", 16, ".确定观看增加千斤坠视频", 20},
};

void LevelView::SetToolsGo(bool show) { toolGo->SetActive(show); }

// Shows the packet over a board cell. The holder keeps its own z, so only its place in the plane
// follows the cell, and the level is recorded as having shown it.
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
    // The packet belongs to a board: none without one, and none once the level is ending (the
    // board drops it then).
    if (!host.BoardExists()) return;
    if (host.isGameEnding()) {
        if (engine::GameObject* holder = smallRedHolder()) holder->SetActive(false);
        return;
    }
    engine::Weak<LevelView> self(this);
    // Both outcomes, dismissed or opened, remove the packet. Setting smallposIndex to -1, which
    // matches no index, lets ShowRed use that place again.
    auto closed = [self](bool) {
        LevelView* v = self.get();
        if (!v) return;
        v->smallposIndex = -1;
        if (engine::GameObject* holder = v->smallRedHolder()) holder->SetActive(false);
    };
    engine::Services::Get<LevelOffers>().OpenRedPackage(2, host.curLevel(), 0, closed);
    host.PlaySound(kClickSound);
}

// The first goal slot stands for the target area; with no slots the result is a default vector, so
// callers always get a value.
engine::Vector3 LevelView::GetTargetPos() const {
    return targetItems.empty() ? engine::Vector3{} : targetItems.front().go->position();
}

// Lifts the first goal slot above the tutorial shade by giving it a canvas of its own. Lowering it
// destroys that canvas, which returns the slot to its parent's drawing order, and repeated calls
// in either direction change nothing more.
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
