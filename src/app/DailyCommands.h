// Automation commands of the daily features (headless tests and bots):
//   {"cmd":"daily.state"} -> the record's daily figures and balances, the controller's day and, with
//       the wheel open, its angle and drawn slot;
//   {"cmd":"daily.work","n":6} -> the garden's work of the day as its model counts it (tests, until
//       the garden screens play it).
#pragma once

namespace app {

void RegisterDailyCommands();

} // namespace app
