// The start-up scene's driver: creates the process-wide managers (application controller, resource
// manager, SDK manager), logs in to the game server, and enters the play scene once the resources
// are ready. A failed or unreachable login still enters the game with the local record: the server
// settles money later, play does not wait for it.
#pragma once

#include "engine/core/Component.h"

namespace app {

class StartUp : public engine::Component {
public:
    void Start() override;

private:
    void enterPlay();
    bool entered_ = false;
};

// Builds the start-up scene's objects.
void BuildStartUp();

} // namespace app
