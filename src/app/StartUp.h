// The start-up scene's driver: creates the process-wide managers (application controller, resource
// manager, SDK manager), asks the host for the WeChat authorisation, logs in to the game server
// with it, and enters the play scene once the resources are ready. A refused authorisation, or none
// within kAuthoriseSeconds, logs in without one; a failed or unreachable login still enters the
// game with the local record: the server settles money later, play does not wait for it.
#pragma once

#include "engine/core/Component.h"

namespace app {

class StartUp : public engine::Component {
public:
    static constexpr const char* kObjectName = "StartUp";
    static constexpr float kAuthoriseSeconds = 5.0f;

    void Start() override;
    // The controller's notice that the host answered the WeChat authorisation.
    void OnWXLoginComplete(bool hasResult);

private:
    void login();
    void enterPlay();
    bool loginSent_ = false;
    bool entered_ = false;
};

// Builds the start-up scene's objects.
void BuildStartUp();

} // namespace app
