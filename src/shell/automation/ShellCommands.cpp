/*
 * Connects the event bus to the automation commands. An observer on the bus turns each raise into
 * a JSON record in one shared log, RecordAutomationEvent adds the shell's own entries to the same
 * log, and the `events` command drains it. Raises made by command travel through the bus as well,
 * so they appear in that log like any other.
 */
#include "shell/automation/ShellCommands.h"

#include "engine/automation/Automation.h"
#include "engine/automation/EventLog.h"
#include "shell/event/EventMgr.h"

#include <cstdint>
#include <utility>

namespace shell {
namespace {

engine::EventLog& recorded() {
    static engine::EventLog events;
    return events;
}

std::function<std::vector<std::string>()>& viewsProvider() {
    static std::function<std::vector<std::string>()> provider;
    return provider;
}

// Matches the stored type exactly, with no numeric conversion, and leaves out untouched on a
// mismatch. That lets the caller chain attempts until one succeeds.
template <class T>
bool put(const std::any& data, engine::OrderedJson& out) {
    if (const T* v = std::any_cast<T>(&data)) {
        out = *v;
        return true;
    }
    return false;
}

} // namespace

engine::OrderedJson PayloadToJson(const std::any& data) {
    engine::OrderedJson out;
    if (!data.has_value() || data.type() == typeid(std::nullptr_t)) return nullptr;
    if (put<int>(data, out) || put<std::int64_t>(data, out) || put<float>(data, out) || put<double>(data, out) ||
        put<bool>(data, out) || put<std::string>(data, out))
        return out;
    // A string literal stored in std::any is held as const char*, not std::string, so it needs its
    // own case. Further down, a pair of 3 and 5 becomes [3,5], and an unsigned value, matching no
    // case, becomes an object with its type name.
    if (const char* const* text = std::any_cast<const char*>(&data)) return std::string(*text);
    if (const auto* pair = std::any_cast<std::pair<int, int>>(&data)) return engine::OrderedJson::array({pair->first, pair->second});
    return engine::OrderedJson{{"type", data.type().name()}};
}

void RecordAutomationEvent(const std::string& name, engine::OrderedJson data) {
    recorded().Push(engine::OrderedJson{{"name", name}, {"data", std::move(data)}});
}

void SetOpenViewsProvider(std::function<std::vector<std::string>()> provider) { viewsProvider() = std::move(provider); }

void RegisterShellCommands() {
    // The bus has a single observer slot, so this replaces any observer set before.
    EventMgr::SetObserver([](EventNames name, const std::any& data) {
        RecordAutomationEvent(std::string(EventName(name)), PayloadToJson(data));
    });
    engine::Automation::Register("events", [](const engine::OrderedJson&) { return recorded().Drain(); });
    // Raises a bus event by name with an optional int or bool payload, as the game's parts raise it.
    engine::Automation::Register("raise", [](const engine::OrderedJson& cmd) {
        const std::string name = engine::Automation::String(cmd, "event");
        // Walks the names by number, which relies on the event values running from 0 to
        // kEventNameCount - 1 without gaps.
        for (int i = 0; i < kEventNameCount; ++i) {
            const auto event = static_cast<EventNames>(i);
            if (EventName(event) != name) continue;
            std::any payload;
            // When both are given, "int" wins. A "bool" that is not a JSON boolean is ignored and
            // the event goes out with an empty payload.
            if (cmd.contains("int")) payload = static_cast<int>(engine::Automation::Number(cmd, "int"));
            else if (cmd.contains("bool") && cmd["bool"].is_boolean()) payload = cmd["bool"].get<bool>();
            EventMgr::Invoke(event, payload);
            return engine::OrderedJson::object();
        }
        throw engine::CommandError("no bus event is named '" + name + "'");
    });
    engine::Automation::Register("views", [](const engine::OrderedJson&) {
        std::vector<std::string> views;
        // Calling an empty std::function throws, so without a provider the answer is an empty
        // list.
        if (viewsProvider()) views = viewsProvider()();
        return engine::OrderedJson{{"views", views}};
    });
}

} // namespace shell
