#pragma once
// WWWMgr: the request host. Class-wide: the server environment, the endpoint paths, the network
// settings (base URLs, AES key, versions) and the session token, all cleared by
// engine::Services::Reset. As a scene object: the persistent "WWWMgr" object, created on first use,
// on which every request sequence runs (destroying it ends the sequences; their completions then
// never run). The identity the messages send is the installed net::IdentitySource.
// Main thread only. Depends on the engine core and NetSettings; knows no message class.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "net/ClientIdentity.h"
#include "net/NetSettings.h"
#include "protocol/Paths.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace net {

class WWWMgr : public engine::Component {
public:
    // Values are those of the wire and the settings; any other value (e.g. 5) gives no base URL.
    enum class Env : int { local = 0, test = 1, product = 2 };

    static inline Env env = Env::product;

    // The protocol library's paths (the reward callback is the advert network's, not the client's).
    static inline std::string url_requestLvl{protocol::paths::kRequestLvl};
    static inline std::string url_serverTime{protocol::paths::kServerTime};
    static inline std::string url_login{protocol::paths::kLogin};
    static inline std::string url_saveData{protocol::paths::kSaveData};
    static inline std::string url_config{protocol::paths::kConfig};
    static inline std::string url_addcoin{protocol::paths::kAddCoin};
    static inline std::string url_withdrawal{protocol::paths::kWithdrawal};
    static inline std::string url_lamp{protocol::paths::kLamp};
    static inline std::string url_sham{protocol::paths::kSham};

    // The base URL of `env`; empty for a value outside the enumeration.
    static std::string baseUrl();
    static const char* EnvName(Env e);

    // The settings in force: NetSettings::Load(Paths::DataDir()) on first use unless set before.
    static const NetSettings& Settings();
    static void SetSettings(NetSettings settings);

    // Identity fields of the requests, read at send time from the installed IdentitySource.
    static ClientIdentity Identity();

    // Session token from the last login answer ("token" in its data); sent as "X-Session" on
    // every later message while not empty. Kept in memory only, never logged.
    static const std::string& SessionToken();
    static void SetSessionToken(std::string token);

    // The encrypted bodies' replay marks: a fresh random request id per send, and the client's
    // reckoning of the server's clock (epoch ms: the device clock moved by the offset of the last
    // server time seen in a login or server-time answer, so a device clock set wrong does not
    // push the requests out of the server's window).
    static std::string NewRequestId();
    static std::int64_t ServerClockMs();
    static void NoteServerTime(std::int64_t serverMs);

    // The host object's component, created (persistent, named "WWWMgr") when missing.
    static WWWMgr& Instance();

    // Forgets settings, environment, token and host; engine::Services::Reset runs it.
    static void ResetForTests();

private:
    static inline engine::Weak<WWWMgr> instance_;
};

} // namespace net
