/*
 * Sends the economy's requests as messages and returns the raw answer text through the message's
 * completion, leaving the parsing to the caller. Server time and lamp each reuse one message made
 * in the constructor, with isRequesting guarding against overlapping sends; the other message
 * calls build a new one. Image download bypasses the messages and goes straight to the HTTP
 * client, turning the bytes into a round sprite before the callback runs.
 */
#include "net/bridge/NetServerLink.h"

#include "engine/core/Services.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Reachability.h"
#include "engine/render/MemoryImage.h"
#include "net/Messages.h"
#include "net/WWWMgr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace net {

namespace {

// Avatar frames are at most 230 reference pixels across; a bigger cut only costs memory.
constexpr int kAvatarSide = 256;

// Adapts an economy callback to the messages' completion type. An empty callback is accepted, and
// the text is passed on for failures too.
WWWBase::Completion handOver(economy::TextAnswer done) {
    return [done = std::move(done)](bool ok, std::string text) {
        if (done) done(ok, text);
    };
}

} // namespace

NetServerLink::NetServerLink() : serverTime_(std::make_shared<WWWServerTime>()), lamp_(std::make_shared<WWWLamp>()) {}

// The pointer made here is gone when the statement ends, so staying alive during the transfer is
// up to the message; the other one-shot calls work the same way.
void NetServerLink::Login(economy::TextAnswer done) { std::make_shared<WWWLogin>(handOver(std::move(done)))->SendData(); }

void NetServerLink::AddCoin(const economy::AddCoinRequest& request, economy::TextAnswer done) {
    RequestData_AddCoin record;
    record.type = request.type;
    record.json = request.json;
    std::make_shared<WWWAddCoin>(handOver(std::move(done)))->SendData(record);
}

void NetServerLink::Withdraw(const economy::WithdrawalRequest& request, economy::TextAnswer done) {
    RequestData_Withdrawal record;
    record.id = request.id;
    record.type = request.type;
    record.game_version = request.game_version;
    std::make_shared<WWWWithdrawal>(handOver(std::move(done)))->SendData(record);
}

void NetServerLink::SaveUserData(const std::string& dataJson, economy::TextAnswer done) {
    RequestData_SaveData record;
    record.dataJson = dataJson;
    std::make_shared<WWWSaveUserData>(handOver(std::move(done)))->SendData(record);
}

void NetServerLink::RequestServerTime(economy::TextAnswer done) {
    // A refused request is not queued and its `done` is not called, so a caller must not wait for
    // it. The completion of the transfer in flight stays untouched.
    if (serverTime_->isRequesting) return;
    // Set before the send, since a message can complete inside SendData itself.
    serverTime_->requestResult = handOver(std::move(done));
    serverTime_->SendData();
}

void NetServerLink::RequestMoneyConfig(const std::string& game_version, economy::TextAnswer done) {
    auto message = std::make_shared<WWWMoneyConfig>(handOver(std::move(done)));
    // The version travels as a field of the message, so it has to be filled in before SendData.
    message->gameVersion = game_version;
    message->SendData();
}

void NetServerLink::RequestSham(economy::TextAnswer done) {
    std::make_shared<WWWShamInfo>(handOver(std::move(done)))->SendData();
}

void NetServerLink::RequestLamp(economy::TextAnswer done) {
    // Same rule as for the server time, but on its own message, so neither request blocks the
    // other.
    if (lamp_->isRequesting) return;
    lamp_->requestResult = handOver(std::move(done));
    lamp_->SendData();
}

void NetServerLink::SetEnvironment(economy::ServerEnv env) {
    // Converts by number, so both enums must give the same environment the same value.
    WWWMgr::env = static_cast<WWWMgr::Env>(static_cast<int>(env));
}

bool NetServerLink::IsReachable() const { return engine::Reachability::IsReachable(); }

void NetServerLink::FetchImage(const std::string& url, float timeoutSeconds,
                               std::function<void(economy::IconTexture)> done) {
    // Rounded to whole seconds with a floor of one: 10.4 gives 10, while 0.2 gives 0 and is raised
    // to 1.
    const int seconds = std::max(1, static_cast<int>(std::lround(timeoutSeconds)));
    engine::HttpClient::DownloadImage(url, seconds, [url, done = std::move(done)](bool ok, std::string bytes) {
        if (!done) return;
        if (!ok) {
            spdlog::warn("[net] avatar {} did not download: {}", url, bytes);
            return done(nullptr);
        }
        // Decoded here, once: the avatar cache keeps sprites, not bytes.
        auto picture = engine::Services::Get<engine::MemoryImageDecoder>().Decode(bytes, url);
        // Data that arrives but does not decode gives the same nullptr as a failed download, so
        // the caller has one failure case to handle.
        if (!picture) return done(nullptr);
        done(engine::Sprite::Create(engine::RoundCut(*picture, kAvatarSide), 100, {0.5f, 0.5f}, url));
    });
}

} // namespace net
