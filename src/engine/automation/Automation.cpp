#include "engine/automation/Automation.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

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

std::map<std::string, Automation::Handler>& Automation::handlers() {
    static std::map<std::string, Handler> table;
    return table;
}

void Automation::Register(const std::string& name, Handler handler) { handlers()[name] = std::move(handler); }

bool Automation::Has(const std::string& name) { return handlers().count(name) > 0; }

double Automation::Number(const Json& command, const char* key) {
    auto it = command.find(key);
    if (it == command.end() || !it->is_number()) throw CommandError(fmt::format("'{}' must be a number", key));
    return it->get<double>();
}

std::string Automation::String(const Json& command, const char* key) {
    auto it = command.find(key);
    if (it == command.end() || !it->is_string()) throw CommandError(fmt::format("'{}' must be a string", key));
    return it->get<std::string>();
}

Automation::Json Automation::Execute(const std::string& line) {
    Json command = Json::parse(line, nullptr, false);
    if (command.is_discarded()) return failure("malformed JSON");
    if (!command.is_object()) return failure("a command is a JSON object");
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) return failure("'cmd' must be a string");
    auto handler = handlers().find(cmd->get<std::string>());
    if (handler == handlers().end()) return failure(fmt::format("unknown command '{}'", cmd->get<std::string>()));
    try {
        Json answer = handler->second(command);
        if (!answer.is_object()) answer = Json::object();
        Json result{{"ok", true}};
        result.update(answer);
        return result;
    } catch (const std::exception& e) {
        return failure(e.what());
    }
}

int Automation::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!Engine::quitRequested() && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << Execute(line).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
    }
    return 0;
}

void Automation::RegisterEngineCommands() {
    Register("advance", [](const Json& c) {
        const double seconds = Number(c, "seconds");
        if (!(seconds >= 0 && seconds <= kMaxAdvanceSeconds))
            throw CommandError(fmt::format("'seconds' must be between 0 and {}", static_cast<int>(kMaxAdvanceSeconds)));
        Engine::Advance(seconds);
        return Json{{"time", elapsed()}};
    });
    Register("settings.get", [](const Json& c) {
        const std::string key = String(c, "key");
        if (c.contains("string")) return Json{{"string", Settings::GetString(key, String(c, "string"))}};
        if (c.contains("int")) return Json{{"int", Settings::GetInt(key, static_cast<int>(Number(c, "int")))}};
        return Json{{"exists", Settings::HasKey(key)}, {"int", Settings::GetInt(key)}, {"string", Settings::GetString(key)}};
    });
    Register("settings.set", [](const Json& c) {
        const std::string key = String(c, "key");
        const bool hasInt = c.contains("int"), hasString = c.contains("string");
        if (hasInt == hasString) throw CommandError("give exactly one of 'int' and 'string'");
        if (hasString) {
            Settings::SetString(key, String(c, "string"));
        } else {
            const auto& v = c["int"];
            if (!v.is_number_integer() || v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX)
                throw CommandError("'int' must be a 32-bit integer");
            Settings::SetInt(key, v.get<int>());
        }
        return Json::object();
    });
    Register("quit", [](const Json&) {
        Engine::RequestQuit();
        return Json::object();
    });
}

} // namespace engine
