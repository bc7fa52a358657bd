#pragma once
// WwwRate: sends the player's rating (score and message) to the rating service, fire and forget:
// its own address (NetSettings::rateUrl + "/api/user/rating"), a 60 s time-out, no completion,
// results only logged. Each rating runs on its own persistent, unnamed object, destroyed when the
// transfer ends. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "protocol/Paths.h"

#include <string>
#include <string_view>

namespace net {

class WwwRate : public engine::Component {
public:
    static constexpr int kTimeOutSeconds = 60;
    static constexpr std::string_view kPath = protocol::paths::kRating;

    static void Rate(int score, const std::string& msg);

    void Post(int score, const std::string& msg);
    // pkg, platform ("android"), version, score, msg.
    static std::string CreateJson(int score, const std::string& msg);

    engine::Sequence IEPostRequest(std::string url, std::string body);
    engine::Sequence IGetRequest(std::string url);
};

} // namespace net
