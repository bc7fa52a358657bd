// The development and test start (`--offline`, and every headless run without `--online`): the
// process-wide managers (application controller, resource manager, SDK manager) without the
// login panel, consent or server, then the play scene once the resources are ready. A player's
// game starts on the login panel instead (shell/login/LoginPanel.h).
#pragma once

namespace app {

void BuildOfflineStart();

} // namespace app
