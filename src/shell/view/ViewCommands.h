// The automation commands over the view manager: `views` (the open views, front first), `open` (a
// registered view class), `fields` (an open view's bound fields: kind, shown, interactable, text),
// `click` (a button of an open view by field name) and `text` (what a field of an open view shows,
// rich-text tags removed). A field carried by several nodes (a list) is addressed with "index". Registered by the client next to the engine's and the shell's own commands.
#pragma once

namespace shell {

void RegisterViewCommands();

} // namespace shell
