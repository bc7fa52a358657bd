// Automation commands for the SDK bridge, so testers and scripts can put every advert kind on
// screen and answer it without the screens that normally ask for them:
//   {"cmd":"sdk.show","kind":"video"|"splash"|"inter"|"full"|"feed"|"closeFeed","id":"20002"}
//   {"cmd":"sdk.close"}  closes the front advert as the player would (a video closed early pays nothing)
//   {"cmd":"sdk.state"}  the manager's flags and ids, videos paid through sdk.show, adverts on screen
// Registered by the app with the other automation commands.
#pragma once

namespace sdk {

void RegisterSdkCommands();

} // namespace sdk
