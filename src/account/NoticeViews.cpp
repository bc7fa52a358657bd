/*
 * Implements three notice screens that each hold a callback and give it up when the player moves
 * on. Consent and play-time texts come from packaged files, whereas the update prompt gets its
 * text, address and callback through Init after opening. Callbacks are swapped with null before
 * they are called, so a repeated click cannot run one twice.
 */
#include "account/NoticeViews.h"

#include "account/Pages.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/view/UIMgr.h"

namespace account {
namespace {

// Fills a text field from its packaged file unless the file is missing (the layout's text stays).
void fillText(engine::Text* field, const std::string& file) {
    // A layout may lack the text field; the file is then not read.
    if (!field) return;
    if (std::string text = PackagedText(file); !text.empty()) field->text = std::move(text);
}

} // namespace

bool PrivateView::HasConsent() { return engine::Settings::GetInt(kConsentKey, 0) == 1; }

void PrivateView::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_close", btn_close);
    b.Bind("btn_ok", btn_ok);
    b.Bind("btn_user", btn_user);
    b.Bind("btn_private", btn_private);
    b.Bind("tx_desc", tx_desc);
}

void PrivateView::OnOpen() {
    fillText(tx_desc, "privacy_consent.txt");
    for (engine::Button* b : {btn_close, btn_ok, btn_user, btn_private}) SetBtnFunc(b);
    // Refusing leaves the consent key untouched and does not run closeEvent.
    btn_close->onClick.AddListener([this] {
        Close();
        QuitApplication();
    });
    btn_ok->onClick.AddListener([this] {
        Close();
        // Stored before the event runs, so whatever the event starts already finds HasConsent()
        // true.
        engine::Settings::SetInt(kConsentKey, 1);
        if (auto event = std::exchange(closeEvent, nullptr)) event();
        ClickSound();
    });
    btn_user->onClick.AddListener([] { OpenUserAgreement(); });
    btn_private->onClick.AddListener([] { OpenPrivacyPolicy(); });
}

void ChenMiView::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_ok", btn_ok);
    b.Bind("tx_desc", tx_desc);
}

void ChenMiView::OnOpen() {
    fillText(tx_desc, "chenmi.txt");
    SetBtnFunc(btn_ok);
    btn_ok->onClick.AddListener([this] {
        ClickSound();
        Close();
        if (auto event = std::exchange(closeEvent, nullptr)) event();
    });
}

UpdateView* UpdateView::Show(int isUpdate, const std::string& url, const std::string& desc,
                             std::function<void()> complete) {
    auto* ui = shell::UIMgr::Instance();
    UpdateView* view = ui ? ui->Open<UpdateView>() : nullptr;
    // Init must follow Open because it writes to fields bound from the layout.
    if (view) view->Init(isUpdate, url, desc, std::move(complete));
    return view;
}

void UpdateView::BindFields(engine::FieldBinder& b) {
    b.Bind("btn_close", btn_close);
    b.Bind("btn_update", btn_update);
    b.Bind("tx_desc", tx_desc);
}

void UpdateView::OnOpen() {
    SetBtnFunc(btn_close);
    SetBtnFunc(btn_update);
    btn_update->onClick.AddListener([this] {
        ClickSound();
        // The prompt stays open after the page is requested and the callback stays pending; an
        // empty address does nothing beyond the click sound.
        if (!url_.empty()) OpenWebPage(url_);
    });
    btn_close->onClick.AddListener([this] {
        ClickSound();
        auto complete = std::exchange(complete_, nullptr);
        Close();
        if (complete) complete();
    });
}

void UpdateView::Init(int isUpdate, std::string url, const std::string& desc, std::function<void()> complete) {
    url_ = std::move(url);
    complete_ = std::move(complete);
    tx_desc->text = desc;
    // Only 1 lets the player dismiss the prompt. With any other value, such as 2, the close button
    // is hidden, and with it the only click that runs the callback.
    btn_close->gameObject()->SetActive(isUpdate == 1);
}

} // namespace account
