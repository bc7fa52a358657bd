// What the economy needs of the server link, implemented over the request layer (net/) and
// installed once by the app (engine::Services). The link only carries bytes: it builds and protects
// the request, sends it and hands back the raw answer. The economy reads and applies every answer
// itself (controller/ServerAnswers.h).
//
// Every answer callback runs exactly once, on the main loop: (true, the answer's body text) when the
// transfer worked, (false, "NotReachable") when the network is down, (false, "") on any other
// failure. Not installed: the fallback answers (false, "") at once and logs once.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/util/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace economy {

using TextAnswer = std::function<void(bool ok, const std::string& text)>;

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

// Environments of the request layer.
enum class ServerEnv : std::int32_t { local = 0, test = 1, product = 2 };
const char* EnvName(ServerEnv env);

// A downloaded avatar, decoded once and cut to the round avatar frames: a sprite any image shows
// as it is. Its key is the address it came from.
using IconTexture = engine::SpriteRef;

class ServerLink {
public:
    virtual ~ServerLink() = default;

    virtual void Login(TextAnswer done) = 0;
    virtual void AddCoin(const AddCoinRequest& request, TextAnswer done) = 0;
    virtual void Withdraw(const WithdrawalRequest& request, TextAnswer done) = 0;
    // `dataJson` is the whole body.
    virtual void SaveUserData(const std::string& dataJson, TextAnswer done) = 0;
    // A request while the previous one is in flight does nothing (its `done` is dropped).
    virtual void RequestServerTime(TextAnswer done) = 0;
    virtual void RequestMoneyConfig(const std::string& game_version, TextAnswer done) = 0;
    virtual void RequestSham(TextAnswer done) = 0;
    // A request while the previous one is in flight does nothing (its `done` is dropped).
    virtual void RequestLamp(TextAnswer done) = 0;

    virtual void SetEnvironment(ServerEnv env) = 0;
    virtual bool IsReachable() const = 0;
    // HTTP GET of an image; `done(texture)` on success, `done(nullptr)` on failure, time-out or bytes
    // that do not decode.
    virtual void FetchImage(const std::string& url, float timeoutSeconds, std::function<void(IconTexture)> done) = 0;

    static ServerLink& Fallback();
};

} // namespace economy
