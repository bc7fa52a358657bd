/*
 * Turns the account screens' requests into a page address, a packaged text, a click sound or a
 * quit. The agreement and the policy try the controller's configured address first and the
 * packaged file second; both end in OpenWebPage, which records the automation event before it
 * hands the address to the opener service. No controller is needed: without one the packaged pages
 * serve and the click is silent.
 */
#include "account/Pages.h"

#include "economy/controller/GameMgr.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "shell/automation/ShellCommands.h"

#include <spdlog/spdlog.h>

namespace account {
namespace {

class LoggingOpener final : public WebPageOpener {
public:
    void Open(const std::string& url) override { spdlog::info("[account] no browser here; page {}", url); }
};

// A packaged page as a file address the browser opens.
std::string packagedPage(const std::string& name) {
    const auto path = engine::Resources::Resolve("Text/" + name);
    if (!path) {
        spdlog::warn("[account] packaged page Text/{} is missing", name);
        // The empty result makes openSetting open nothing, so a missing page leaves this warning
        // and no "OpenURL" event.
        return {};
    }
    // A relative path would mean nothing to a browser, which does not share this process's working
    // directory.
    return "file://" + std::filesystem::absolute(*path).string();
}

void openSetting(const std::string& configured, const std::string& packaged) {
    const std::string url = configured.empty() ? packagedPage(packaged) : configured;
    if (!url.empty()) OpenWebPage(url);
}

} // namespace

WebPageOpener& WebPageOpener::Fallback() {
    static LoggingOpener fallback;
    return fallback;
}

void OpenWebPage(const std::string& url) {
    shell::RecordAutomationEvent("OpenURL", engine::OrderedJson{{"url", url}});
    engine::Services::Get<WebPageOpener>().Open(url);
}

void OpenUserAgreement() {
    const auto* g = economy::GameMgr::Instacne;
    openSetting(g ? g->url_user : std::string(), "user_agreement.html");
}

void OpenPrivacyPolicy() {
    const auto* g = economy::GameMgr::Instacne;
    openSetting(g ? g->url_private : std::string(), "privacy_policy.html");
}

std::string PackagedText(const std::string& name) {
    auto text = engine::Resources::LoadText("Text/" + name);
    if (!text) {
        spdlog::warn("[account] packaged text Text/{} is missing", name);
        return {};
    }
    // A trailing newline of the file is not part of the text.
    while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
    // "a\r\n" comes back as "a"; a file of line ends alone gives an empty text without a warning.
    return *text;
}

void ClickSound() {
    if (auto* g = economy::GameMgr::Instacne) g->ClickBtn();
}

void QuitApplication() {
    shell::RecordAutomationEvent("Quit", nullptr);
    engine::Engine::RequestQuit();
}

} // namespace account
