// Private to SDKMgr's topic files: the queries they share.
#pragma once

namespace sdk {

// The current level for analytics.
int CurrentLevel();
// Whether the login screen registered with SDKMgr::SetLoginScreen still lives, and sending it on.
bool LoginScreenExists();
void LoginScreenLoadComb();

} // namespace sdk
