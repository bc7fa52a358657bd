// The economy's screens, registered with the view manager so that other subsystems (the home
// screen, the red-packet offer) and automation open them by name. Called once by the app.
#pragma once

namespace economy {

void RegisterViews();

} // namespace economy
