// What the economy needs from the server link, implemented by the request layer (net/).
//
// Every completion runs exactly once, on the main loop, also when the network is unreachable or the
// answer is not JSON. `ok` is true only when the transfer worked and the answer's "success" is true;
// `data` is then the answer's "data" member (null otherwise). The economy applies the answers' effects
// itself (GameMgr, MoneyDM): a sender only transports, encrypts and checks the envelope.
#pragma once

#include "economy/config/TierConfigs.h"
#include "engine/util/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace economy {

using AnswerCallback = std::function<void(bool ok, const engine::Json& data)>;

// The add-coin message's request record: the credit kind 1..9 and its extra object.
struct AddCoinRequest {
    std::int32_t type = 0;
    std::optional<engine::OrderedJson> json;
};

// The withdrawal message's request record.
struct WithdrawalRequest {
    std::int32_t id = 0;    // tier id
    std::int32_t type = 0;  // 0 gold tier, 1 red-packet tier
    std::string game_version;
};

class CreditSender {
public:
    virtual ~CreditSender() = default;
    virtual void AddCoin(const AddCoinRequest& request, AnswerCallback done) = 0;
    // The failure toast is the controller's: the sender shows none.
    virtual void Withdraw(const WithdrawalRequest& request, AnswerCallback done) = 0;
};

class RecordUploader {
public:
    virtual ~RecordUploader() = default;
    // Sends the save message with `dataJson` as the whole body; `done(success)`.
    virtual void SaveUserData(const std::string& dataJson, std::function<void(bool success)> done) = 0;
};

class ServerTimeSource {
public:
    virtual ~ServerTimeSource() = default;
    // Asks for the server time; on success `onTime` gets the server's milliseconds since the epoch.
    // A request while the previous one is in flight does nothing; a failure calls nothing.
    virtual void RequestServerTime(std::function<void(std::int64_t serverMillis)> onTime) = 0;
};

class MoneyConfigSource {
public:
    virtual ~MoneyConfigSource() = default;
    // The money-configuration message for `game_version`. On success the answer's "red" and "gold"
    // lists (each missing when the answer lacks it or it does not read).
    using Done = std::function<void(bool ok, std::optional<RedPackageConfigDataArray> red,
                                    std::optional<GoldConfigDataArray> gold)>;
    virtual void RequestMoneyConfig(const std::string& game_version, Done done) = 0;
};

// Environments of the request layer.
enum class ServerEnv : std::int32_t { local = 0, test = 1, product = 2 };
const char* EnvName(ServerEnv env);

// The encoded image bytes of a downloaded picture (the views decode them).
using IconTexture = std::shared_ptr<const std::vector<std::uint8_t>>;

class RequestLayer {
public:
    virtual ~RequestLayer() = default;
    virtual void SetEnvironment(ServerEnv env) = 0;
    virtual bool IsReachable() const = 0;
    // HTTP GET of an image; `done(texture)` on success, `done(nullptr)` on failure or time-out.
    virtual void FetchImage(const std::string& url, float timeoutSeconds, std::function<void(IconTexture)> done) = 0;
};

} // namespace economy
