// The economy's automation commands, for end-to-end tests and bots against a real server:
//   {"cmd":"economy.credit","kind":3,"other":1}  a credit of that kind through the controller to
//                                      the server, as a screen would ask it (`other`: its index or amount)
//   {"cmd":"economy.request","what":"lamp"}  one of the start-up's list requests: "tiers", "lamp"
//                                      (the ticker records) or "sham" (the pseudo-money ladder)
//   {"cmd":"economy.state"}            the figures the screens show: balances, the server's video
//                                      count, the record's, whether withdrawals are open, the history size
#pragma once

namespace economy {

void RegisterAutomationCommands();

} // namespace economy
