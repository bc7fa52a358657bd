// The automation protocol: one JSON command per line in, one JSON answer per line out.
//
// Commands are registered by name; a handler gets the command object and returns the answer's
// extra fields ("ok":true is added). A handler reports bad arguments by throwing CommandError (or
// any std::exception); the answer is then {"ok":false,"error":…} and the handler must have changed
// nothing. Malformed JSON gets the same kind of answer and the session goes on. Frames run only
// inside commands (advance, settle, …), so a session is deterministic for a given seed.
#pragma once

#include "engine/util/Json.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>

namespace engine {

class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Automation {
public:
    using Json = OrderedJson;  // answers keep "ok" first
    using Handler = std::function<Json(const Json& command)>;

    static void Register(const std::string& name, Handler handler);
    static bool Has(const std::string& name);

    // Answers one line of input.
    static Json Execute(const std::string& line);
    // Reads commands until end of input or `quit`; returns the process status (0).
    static int Run(std::istream& in, std::ostream& out);

    // Argument helpers: a missing or wrong-typed argument throws CommandError naming it
    // ("field 'x': expected a number"). Handlers read arguments through these, never with the JSON
    // library's own accessors, whose errors say nothing a caller can act on.
    static double Number(const Json& command, const char* key);  // finite
    static std::string String(const Json& command, const char* key);
    static bool Boolean(const Json& command, const char* key);
    // A whole number in [min, max].
    static long long Integer(const Json& command, const char* key, long long min, long long max);
    // The same when the argument is present, else the fallback.
    static bool Boolean(const Json& command, const char* key, bool fallback);

    // Registers advance, settings.get, settings.set and quit.
    static void RegisterEngineCommands();

private:
    static std::map<std::string, Handler>& handlers();
};

} // namespace engine
