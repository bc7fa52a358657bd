// BoardAnalytics: the events the board and its tutorial report — an event name with its texts,
// integers and decimals, and level progress. A service (engine/core/Services.h); the app installs
// the SDK's, the fallback reports nothing.
#pragma once

#include <map>
#include <string>

namespace board {

class BoardAnalytics {
public:
    virtual ~BoardAnalytics() = default;

    virtual void TrackEventArray(const std::string& name, const std::map<std::string, std::string>& texts,
                                 const std::map<std::string, int>& ints, const std::map<std::string, float>& decimals) = 0;
    virtual void TrackGALevel(int level, int process) = 0;

    static BoardAnalytics& Fallback();
};

} // namespace board
