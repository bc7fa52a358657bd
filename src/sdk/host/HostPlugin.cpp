/*
 * Holds the process's single host, which Current fills with a desktop host when empty. Install
 * destroys the previous host, so references from Current must not be kept across it.
 */
#include "sdk/host/HostPlugin.h"

#include "sdk/desktop/DesktopHost.h"

#include <spdlog/spdlog.h>

namespace sdk {

namespace {

std::unique_ptr<HostPlugin>& slot() {
    static std::unique_ptr<HostPlugin> host;
    return host;
}

} // namespace

void HostPlugin::Install(std::unique_ptr<HostPlugin> host) { slot() = std::move(host); }

HostPlugin& HostPlugin::Current() {
    auto& host = slot();
    if (!host) {
        spdlog::info("[sdk] no host plug-in installed: using the desktop host");
        host = std::make_unique<DesktopHost>();
    }
    return *host;
}

// Only looks: asking creates no host.
bool HostPlugin::Installed() { return slot() != nullptr; }

void HostPlugin::Uninstall() { slot().reset(); }

} // namespace sdk
