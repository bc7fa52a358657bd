// The shell's automation commands: `events` (bus raises and the shell's own events since the last
// call, in order, with their payloads), `raise` (a bus event by name, with an optional "int" or
// "bool" payload) and `views` (the open views, front first).
#pragma once

#include "engine/util/Json.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace shell {

void RegisterShellCommands();

// The view manager reports its open views here (front first); none are open until it does.
void SetOpenViewsProvider(std::function<std::vector<std::string>()> provider);

// Adds an event of the shell's own (not a bus raise) to what `events` returns next, in order with
// the bus's.
void RecordAutomationEvent(const std::string& name, engine::OrderedJson data);

// A bus payload as JSON: numbers, booleans, texts, pairs as two-element arrays, null when empty.
// Payload types it does not know become their type's name, so nothing is silently dropped.
engine::OrderedJson PayloadToJson(const std::any& data);

} // namespace shell
