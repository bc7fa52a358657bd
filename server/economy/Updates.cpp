/*
 * Splits versions into number lists, compares them part by part and turns the result into the
 * prompt level; the lowest supported version is tested before the latest, so a client below both
 * gets 2.
 */
#include "economy/Updates.h"

#include <charconv>
#include <vector>

namespace popgrove::server {
namespace {

// The parts of a dotted version; empty when it is not one.
std::vector<uint32_t> partsOf(const std::string& v) {
    std::vector<uint32_t> parts;
    const char* p = v.data();
    const char* end = v.data() + v.size();
    while (p < end) {
        uint32_t n = 0;
        auto [next, ec] = std::from_chars(p, end, n);
        // Rejects an empty part, as in "1..2", a sign or letter, and a number too large for 32
        // bits.
        if (ec != std::errc() || next == p) return {};
        parts.push_back(n);
        p = next;
        if (p == end) break;
        if (*p != '.' || p + 1 == end) return {};
        ++p;
    }
    return parts;
}

} // namespace

bool isVersionText(const std::string& v) { return !partsOf(v).empty(); }

int compareVersions(const std::string& a, const std::string& b) {
    const auto pa = partsOf(a), pb = partsOf(b);
    if (pa.empty() || pb.empty()) return pa.empty() == pb.empty() ? 0 : (pa.empty() ? -1 : 1);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        // "1.10" against "1.9" ties on the first part, then 10 beats 9 and the result is 1.
        const uint32_t x = i < pa.size() ? pa[i] : 0, y = i < pb.size() ? pb[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

UpdateDecision decideUpdate(const UpdatePolicy& policy, const std::string& clientVersion) {
    UpdateDecision d;
    if (!policy.lowestClientVersion.empty() && compareVersions(clientVersion, policy.lowestClientVersion) < 0)
        d.isUpdate = 2;
    else if (!policy.latestClientVersion.empty() && compareVersions(clientVersion, policy.latestClientVersion) < 0)
        d.isUpdate = 1;
    if (d.isUpdate != 0) {
        d.updateUrl = policy.updateUrl;
        d.updateDesc = policy.updateDesc;
    }
    return d;
}

} // namespace popgrove::server
