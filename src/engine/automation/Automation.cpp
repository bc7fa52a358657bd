/*
 * Runs a line-by-line command session: Run reads a line, Execute parses it, finds the handler
 * named by "cmd" and merges the handler's fields into an ok answer, which Run writes as one line.
 * Handlers live in one process-wide table and must be registered before a command names them. They
 * read arguments through typed helpers that throw CommandError, and Execute turns standard
 * exceptions into failure answers so that the session continues.
 */
#include "engine/automation/Automation.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <climits>
#include <cstdint>
#include <optional>
#include <istream>
#include <ostream>

namespace engine {
namespace {

// Longest `advance` in one command: a typo must not hang a test run for hours.
constexpr double kMaxAdvanceSeconds = 3600;

OrderedJson failure(const std::string& message) { return OrderedJson{{"ok", false}, {"error", message}}; }

// Seconds of frame time run so far (the end of the last frame).
double elapsed() { return Time::frameCount > 0 ? Time::time + Time::deltaTime : 0.0; }

} // namespace

// A function-local static is built on first use, so registration works even during static
// initialisation.
std::map<std::string, Automation::Handler>& Automation::handlers() {
    static std::map<std::string, Handler> table;
    return table;
}

// Registering a name again replaces its handler.
void Automation::Register(const std::string& name, Handler handler) { handlers()[name] = std::move(handler); }

bool Automation::Has(const std::string& name) { return handlers().count(name) > 0; }

namespace {

// Returns a reference into the command, valid only while the command lives.
const Automation::Json& argument(const Automation::Json& command, const char* key, const char* expected) {
    auto it = command.find(key);
    if (it == command.end()) throw CommandError(fmt::format("field '{}': missing; expected {}", key, expected));
    return *it;
}

[[noreturn]] void wrongType(const Automation::Json& value, const char* key, const char* expected) {
    throw CommandError(fmt::format("field '{}': expected {}, got {}", key, expected, value.type_name()));
}

} // namespace

double Automation::Number(const Json& command, const char* key) {
    const Json& v = argument(command, key, "a number");
    if (!v.is_number()) wrongType(v, key, "a number");
    const double number = v.get<double>();
    if (!std::isfinite(number)) throw CommandError(fmt::format("field '{}': expected a finite number", key));
    return number;
}

std::string Automation::String(const Json& command, const char* key) {
    const Json& v = argument(command, key, "a string");
    if (!v.is_string()) wrongType(v, key, "a string");
    return v.get<std::string>();
}

bool Automation::Boolean(const Json& command, const char* key) {
    const Json& v = argument(command, key, "true or false");
    if (!v.is_boolean()) wrongType(v, key, "true or false");
    return v.get<bool>();
}

// The fallback covers absence only: a key that is present with null or another wrong type still
// throws.
bool Automation::Boolean(const Json& command, const char* key, bool fallback) {
    return command.contains(key) ? Boolean(command, key) : fallback;
}

long long Automation::Integer(const Json& command, const char* key, long long min, long long max) {
    const Json& v = argument(command, key, "an integer");
    if (!v.is_number()) wrongType(v, key, "an integer");
    // Range-checked in the stored kind: converting an out-of-range value to an integer is undefined.
    std::optional<long long> value;
    // Unsigned must be tested first, because the library's is_number_integer is also true for
    // unsigned values. Taken as signed, 18446744073709551615 would turn into -1 and could pass the
    // range check.
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u <= static_cast<unsigned long long>(LLONG_MAX)) value = static_cast<long long>(u);
    } else if (v.is_number_integer()) {
        value = v.get<long long>();
    } else if (const double d = v.get<double>(); d == std::floor(d) && d >= -0x1p63 && d < 0x1p63) {
        // Whole-valued floats are accepted: 3.0 gives 3, while 3.5 leaves the value empty. The
        // upper bound is strict because 2^63 does not fit a long long, though -2^63 does.
        value = static_cast<long long>(d);
    }
    // An empty value means a fraction or a number too large to hold; both get the same message as
    // one outside the range.
    if (!value || *value < min || *value > max)
        throw CommandError(fmt::format("field '{}': expected an integer from {} to {}", key, min, max));
    return *value;
}

Automation::Json Automation::Execute(const std::string& line) {
    std::string error;
    Json command = ParseJson<Json>(line, &error);
    if (command.is_discarded()) return failure(fmt::format("malformed JSON ({})", error));
    if (!command.is_object()) return failure("a command is a JSON object");
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) return failure("'cmd' must be a string");
    auto handler = handlers().find(cmd->get<std::string>());
    if (handler == handlers().end()) return failure(fmt::format("unknown command '{}'", cmd->get<std::string>()));
    try {
        Json answer = handler->second(command);
        // A handler with nothing to say may return null; update() below accepts only objects.
        if (!answer.is_object()) answer = Json::object();
        // Seeded first so that "ok" leads the ordered output. The merge overwrites equal names, so
        // a handler's own "ok" field would replace this one.
        Json result{{"ok", true}};
        result.update(answer);
        return result;
    } catch (const CommandError& e) {
        // The specific types come before std::exception, their common base, which would otherwise
        // catch them first.
        return failure(e.what());
    } catch (const nlohmann::json::exception& e) {
        // A handler that read an argument with the library's accessors: say so without its jargon.
        return failure(fmt::format("an argument has the wrong type or shape (json error {})", e.id));
    } catch (const std::exception& e) {
        return failure(e.what());
    }
}

int Automation::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // Quit is checked before reading, so after a quit command the loop ends without waiting for
    // another line, yet that command's answer has been written.
    while (!Engine::quitRequested() && std::getline(in, line)) {
        // Blank lines, including a lone carriage return, get no answer, so a driver must not wait
        // for one.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Indent -1 keeps the answer on one line, and the replace handler substitutes invalid
        // UTF-8 where dump would otherwise throw out of the loop. The flush lets a driver on a
        // pipe see the answer before it sends the next command.
        out << Execute(line).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
    }
    return 0;
}

void Automation::RegisterEngineCommands() {
    Register("advance", [](const Json& c) {
        const double seconds = Number(c, "seconds");
        if (!(seconds >= 0 && seconds <= kMaxAdvanceSeconds))
            throw CommandError(fmt::format("field 'seconds': expected a number from 0 to {}", static_cast<int>(kMaxAdvanceSeconds)));
        Engine::Advance(seconds);
        // Reports the end of the last frame, not its start: a frame at 1.0 lasting 0.02 gives
        // 1.02.
        return Json{{"time", elapsed()}};
    });
    Register("settings.get", [](const Json& c) {
        const std::string key = String(c, "key");
        // The optional field both selects the type and supplies the default; "string" wins if both
        // are given.
        if (c.contains("string")) return Json{{"string", Settings::GetString(key, String(c, "string"))}};
        if (c.contains("int")) return Json{{"int", Settings::GetInt(key, static_cast<int>(Integer(c, "int", INT32_MIN, INT32_MAX)))}};
        return Json{{"exists", Settings::HasKey(key)}, {"int", Settings::GetInt(key)}, {"string", Settings::GetString(key)}};
    });
    Register("settings.set", [](const Json& c) {
        const std::string key = String(c, "key");
        const bool hasInt = c.contains("int"), hasString = c.contains("string");
        // Equal flags mean both or neither were given. The check precedes the writes, and the
        // value is read before the setter runs, so a bad argument stores nothing.
        if (hasInt == hasString) throw CommandError("give exactly one of 'int' and 'string'");
        if (hasString) Settings::SetString(key, String(c, "string"));
        else Settings::SetInt(key, static_cast<int>(Integer(c, "int", INT32_MIN, INT32_MAX)));
        return Json::object();
    });
    Register("quit", [](const Json&) {
        Engine::RequestQuit();
        return Json::object();
    });
}

} // namespace engine
