#pragma once
// Reachability: the platform's "is the network reachable" query. On the desktop it is answered
// by a process setting: reachable unless switched off (the client's --offline flag, tests).
// It says nothing about whether a given server answers; transfers still fail on their own.
// Thread-safe.

namespace engine {

class Reachability {
public:
    static bool IsReachable();
    static void SetReachable(bool reachable);
};

} // namespace engine
