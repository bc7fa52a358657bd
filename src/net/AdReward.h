#pragma once
// WWWAdReward: the rewarded-video callback a development host sends for a watched video, as the
// advert network's server would: GET baseUrl + kPath + "?uid=U&placement=P&transId=T&time=MS&sign=S"
// with S = lowercase hex HMAC-SHA256(rewardSecret, "U|P|T|MS"). The values go percent-encoded; the
// signature covers them as they are. Without a reward secret nothing is sent and the completion gets
// (false, ""). Otherwise it completes as every message: (true, the answer's body text), whose
// reading is the economy's.

#include "net/WWWBase.h"
#include "protocol/Paths.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace net {

struct RequestData_AdReward : WWWRequestDataBase {
    std::string uid;
    std::string placement;
    std::string transId;
    std::int64_t time = 0;  // ms since the epoch
};

class WWWAdReward : public WWWBase {
public:
    static constexpr std::string_view kPath = protocol::paths::kAdReward;

    using WWWBase::WWWBase;
    std::string GetUrl() override;
    using WWWBase::SendData;
    void SendData(const WWWRequestDataBase& data) override;
    std::string_view Name() const override { return "WWWAdReward"; }

    static std::string Sign(const RequestData_AdReward& data, const std::string& secret);
    // The query after kPath, with the signature.
    static std::string Query(const RequestData_AdReward& data, const std::string& secret);
};

} // namespace net
