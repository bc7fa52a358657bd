/*
 * Runs the real-name form and passes control on once it is answered. Either answer marks the offer
 * as made and closes the view. An accepted number then runs closeEvent directly, while skipping
 * hands it to ChenMiView.
 */
#include "account/IDView.h"

#include "account/IDCardVertifyUtils.h"
#include "account/NoticeViews.h"
#include "account/Pages.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "shell/view/UIMgr.h"

namespace account {
namespace {

void tip(const std::string& text) {
    if (auto* ui = shell::UIMgr::Instance()) ui->ShowTips(text);
}

} // namespace

bool IDView::ShouldOffer() {
    return engine::Settings::GetString(kHasIDKey, "").empty() && engine::Settings::GetInt(kOfferedKey, 0) != 1;
}

void IDView::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_skip", btn_skip);
    b.Bind("btn_ok", btn_ok);
    b.Bind("input_name", input_name);
    b.Bind("input_id", input_id);
}

void IDView::OnOpen() {
    SetBtnFunc(btn_skip);
    SetBtnFunc(btn_ok);
    btn_skip->onClick.AddListener([this] { onSkip(); });
    btn_ok->onClick.AddListener([this] { onOk(); });
}

void IDView::onSkip() {
    ClickSound();
    engine::Settings::SetInt(kOfferedKey, 1);
    // Taken out before Close, so the event runs at most once and is not read from a closed view.
    auto next = std::exchange(closeEvent, nullptr);
    Close();
    auto* ui = shell::UIMgr::Instance();
    // Without a manager or a notice the event runs here, so the chain of screens still continues.
    auto* notice = ui ? ui->Open<ChenMiView>() : nullptr;
    if (notice) notice->closeEvent = std::move(next);
    else if (next) next();
}

void IDView::onOk() {
    ClickSound();
    // The name only has to be non-empty. A failed check returns before anything is saved, leaving
    // the form open.
    if (input_name->text().empty()) return tip("请输入姓名！");
    if (!IDCardVertifyUtils::Verification(input_id->text())) return tip("身份证号输入有误！");
    engine::Settings::SetString(kHasIDKey, "1");
    engine::Settings::SetInt(kOfferedKey, 1);
    auto next = std::exchange(closeEvent, nullptr);
    Close();
    tip("绑定成功！");
    if (next) next();
}

} // namespace account
