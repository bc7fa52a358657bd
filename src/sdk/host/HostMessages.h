// The plug-in's answers: messages (object name, method, one text argument) delivered on the main
// loop to the receiver registered under that object name.
//
// Send is thread-safe (a JNI callback may call it from any thread) and goes through
// engine::MainQueue, so a message runs at the start of the next frame, in sending order. The
// receiver is looked up when the message is delivered, not when it is sent; a message for a name
// without a live receiver, or one whose handler throws, is logged and dropped.
#pragma once

#include "engine/core/Weak.h"

#include <functional>
#include <string>

namespace sdk {

class HostMessages {
public:
    using Handler = std::function<void(const std::string& method, const std::string& argument)>;

    // Main thread. `handler` receives the messages for `objectName` while `owner` lives; a later
    // registration under the same name replaces it.
    static void Register(const std::string& objectName, const engine::Tracked* owner, Handler handler);
    // Removes the registration only when `owner` made it.
    static void Unregister(const std::string& objectName, const engine::Tracked* owner);

    // Any thread.
    static void Send(std::string objectName, std::string method, std::string argument);
    // Main thread: hands the message over at once; false when nobody took it.
    static bool Deliver(const std::string& objectName, const std::string& method, const std::string& argument);

    static void Clear();
};

} // namespace sdk
