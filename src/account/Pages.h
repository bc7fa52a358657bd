// The pages and exits the account screens use: a web page in the system browser, the packaged
// texts of the notices, and quitting. Every page request is also an automation event
// ("OpenURL", {"url"}), so a headless run shows what a player would have seen open; the browser
// itself is a service the app installs for the window (the fallback only logs).
// Main thread.
#pragma once

#include <memory>
#include <string>

namespace account {

class WebPageOpener {
public:
    virtual ~WebPageOpener() = default;
    virtual void Open(const std::string& url) = 0;
    static WebPageOpener& Fallback();
};

void OpenWebPage(const std::string& url);
// The user agreement and the privacy policy: the build's addresses (the controller's url_user /
// url_private), else the packaged pages under assets/Text.
void OpenUserAgreement();
void OpenPrivacyPolicy();
// A shipped text under assets/Text ("chenmi.txt"); empty, with a log line, when it is missing.
std::string PackagedText(const std::string& name);
// The controller's button sound.
void ClickSound();
// Ends the main loop ("Quit" automation event).
void QuitApplication();

} // namespace account
