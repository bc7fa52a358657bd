/*
 * Reports an ad video with a signed GET: the record's fields go into the query string together
 * with an HMAC over them. SendData checks the record type, the secret and the network in that
 * order, and starts the transfer when all three are in order.
 */
#include "net/AdReward.h"

#include "engine/crypto/Hmac.h"
#include "net/WWWMgr.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace net {

namespace {

std::string percentEncoded(const std::string& text) {
    std::string out;
    // Taken as unsigned so that bytes above 127 format as two hex digits, not as negative numbers:
    // a space gives %20 and "é" in UTF-8 gives %C3%A9.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~')
            out.push_back(static_cast<char>(c));
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

} // namespace

std::string WWWAdReward::GetUrl() { return WWWMgr::baseUrl() + std::string(kPath); }

std::string WWWAdReward::Sign(const RequestData_AdReward& d, const std::string& secret) {
    // Signs the raw values, before percent-encoding; a different field order or separator would
    // give a different signature.
    return popgrove::HmacSha256Hex(secret, fmt::format("{}|{}|{}|{}", d.uid, d.placement, d.transId, d.time));
}

std::string WWWAdReward::Query(const RequestData_AdReward& d, const std::string& secret) {
    return fmt::format("?uid={}&placement={}&transId={}&time={}&sign={}", percentEncoded(d.uid),
                       percentEncoded(d.placement), percentEncoded(d.transId), d.time, Sign(d, secret));
}

void WWWAdReward::SendData(const WWWRequestDataBase& data) {
    const auto* record = dynamic_cast<const RequestData_AdReward*>(&data);
    if (!record) {
        spdlog::error("[net] WWWAdReward: sent without a RequestData_AdReward");
        return Complete(false);
    }
    const std::string& secret = WWWMgr::Settings().rewardSecret;
    if (secret.empty()) {
        spdlog::info("[net] WWWAdReward: no reward secret configured; the video of {} is not reported", record->placement);
        return Complete(false);
    }
    if (!CheckReachable()) return;
    StartGet(GetUrl() + Query(*record, secret));
}

} // namespace net
