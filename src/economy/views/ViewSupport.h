// Private to the economy's screens: the click sound, tips, analytics, the tier lists and the
// automation listing of items built at run time.
#pragma once

#include "economy/ports/HostPorts.h"

#include <map>
#include <string>

namespace engine {
class GameObject;
}

namespace economy {

class MoneyDM;
class PlayArea;

namespace views {

void ClickSound();
void Tip(const std::string& text);
// Analytics: texts (the sink adds "game_version") and whole numbers.
void Track(const std::string& name, std::map<std::string, std::string> texts,
           std::map<std::string, long long> ints = {});
MoneyDM& Money();
PlayArea& Play();
// The red-packet mode value (isChangeRedpackWithdrawal): 1 the daily mode the screens label.
int RedpackMode();
// `format` with its "{0}" replaced.
std::string Arg(std::string format, const std::string& value);
// The money unit per yuan of the game configuration.
int MoneyP();
// Lists `node` under `field` of the view whose layout root is `viewRoot`, so that automation's
// fields / click / text reach items built from item layouts ("index" in build order).
void ListField(engine::GameObject* viewRoot, const std::string& field, engine::GameObject* node);
// Forgets every node listed under `field` (before a list is laid out again).
void ClearField(engine::GameObject* viewRoot, const std::string& field);

// The truthful tip when the server does not take withdrawals.
inline constexpr const char* kWithdrawalsClosed = "提现暂未开放，请稍后再试";

} // namespace views
} // namespace economy
