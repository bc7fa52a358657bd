// The update decision the login answer carries: from the client's appVersion and the configured
// latest and lowest supported versions, whether the client is told nothing (0), offered an
// optional update (1: older than the latest) or made to update (2: older than the lowest
// supported). Versions compare as dotted numbers ("1.10" after "1.9"; missing parts count as 0);
// a version that is not dotted numbers is treated as the oldest, so a client that cannot say what
// it is gets the strongest prompt the settings allow. No configured version means no prompt.
#pragma once

#include <cstdint>
#include <string>

namespace popgrove::server {

struct UpdatePolicy {
    std::string latestClientVersion; // "" : never offer an update
    std::string lowestClientVersion; // "" : never force one
    std::string updateUrl;
    std::string updateDesc;
};

struct UpdateDecision {
    int32_t isUpdate = 0;
    std::string updateUrl; // empty when isUpdate is 0
    std::string updateDesc;
};

UpdateDecision decideUpdate(const UpdatePolicy& policy, const std::string& clientVersion);
// Negative, zero or positive as a is older than, the same as or newer than b.
int compareVersions(const std::string& a, const std::string& b);
// Whether a text is a version the decision can read (dotted non-negative numbers).
bool isVersionText(const std::string& v);

} // namespace popgrove::server
