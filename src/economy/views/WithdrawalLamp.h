// The withdrawal ticker: every 10 s a strip (the view manager's ShowLamp) with one of the
// controller's ticker records slides from right of an anchor across the screen in 15 s and goes
// 15 s later. Standard line: "{masked name} {time}提现了" with the record's amount; the pseudo-money
// line: "{masked name} 玩游戏{7..14}天提现了" with the amount 200. No records: nothing shows.
// Runs as a step sequence on the screen that shows it and ends with that screen.
#pragma once

#include "engine/core/Sequence.h"

#include <string>
#include <utility>

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace economy {

struct Record;

enum class LampContent { standard, falseMoney };

// The line text and the amount text of a ticker row for `r`.
std::pair<std::string, std::string> LampLine(const Record& r, LampContent content);

// Starts the ticker on `screen` (its owner and the strips' parent), at `anchor`'s position.
void StartLamp(engine::Component* screen, engine::GameObject* anchor, LampContent content);

} // namespace economy
