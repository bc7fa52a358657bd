// The app's implementations of the links one subsystem declares and another serves: the identity
// the requests carry (player record, WeChat identity, controller, SDK manager), the desktop host's
// development server side (over net/), the economy's screens with the login panel's WeChat notice,
// and the home screen's reads of the check-in and orchard models.
// Installed once by WireSubsystems; each finds its far side when called.
#pragma once

#include "economy/ports/LocalLinks.h"
#include "shell/home/HomeLinks.h"
#include "net/ClientIdentity.h"
#include "sdk/desktop/DevServerLink.h"
#include "shell/model/UserRecord.h"

namespace app {

class RequestIdentity final : public net::IdentitySource {
public:
    net::ClientIdentity Current() const override;
};

class DevServer final : public sdk::DevServerLink {
public:
    std::string IdentityKey() const override;
    // Sends the signed callback for the player's uid; the answer's video count goes to the controller.
    void ReportReward(const std::string& placement, const std::string& transId) override;
};

// The data models' player record: the economy's single record and its store.
class StoredUserRecord final : public shell::UserRecord {
public:
    protocol::PlayerRecord& Get() override;
    void Save() override;
};

// The scene's overlays (ShellViews), the login panel as the login screen, the update prompt.
class AppViews final : public economy::ShellViews {
public:
    void ShowUpdate(int isUpdate, const std::string& url, const std::string& desc,
                    std::function<void()> onClose) override;
    bool IsLoginOpen() const override;
    void OnWXLoginComplete(bool hasResult) override;
};

// The home screen's reads of the check-in and orchard models.
class AppHomeLinks final : public shell::HomeLinks {
public:
    bool SignHasCanCollect() const override;
    bool IsUnlockGarden() const override;
    bool GardenHasCanGetSeed() const override;
};


} // namespace app
