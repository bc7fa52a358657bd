// The economy's screens, registered with the view manager so that other folders and automation
// open them by name (UIMgr::OpenByName). Called once by the app at start-up.
#pragma once

namespace economy {

void RegisterViews();

} // namespace economy
