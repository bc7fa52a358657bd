/*
 * Builds the server's settings in layers and checks the result. loadConfig() starts from the
 * defaults, lays the JSON file over them and then the environment, so a variable beats the file
 * and the file beats a default. It does not call validate(), which ServerApp runs before it uses
 * the settings. splitListen() and effectiveConnectionCaps() turn raw settings into the values the
 * listeners need, and validate() uses the former to check the addresses early.
 */
#include "config/ServerConfig.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace popgrove::server {
namespace {

// The ladder in use unless the file has "falseConfigs", which replaces the whole list.
std::vector<FalseConfig> defaultFalse() {
    return {{1, 50}, {2, 30}, {3, 20}, {4, 20}, {5, 10}, {6, 10}, {7, 10}, {8, 5}};
}

template <typename T> void take(const ojson& j, const char* key, T& out, const std::string& where) {
    // A missing key leaves the target untouched, which is how defaults survive a file that names
    // only a few settings.
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
        out = it->get<T>();
    } catch (const std::exception&) {
        throw std::runtime_error(where + key + " has the wrong type");
    }
}

// Turns a misspelt key into an error; otherwise take() would not find the right key and the
// default would stay in force unnoticed. The first unknown key ends the check.
void checkKeys(const ojson& j, const std::set<std::string>& known, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) throw std::runtime_error(where + "unknown setting \"" + it.key() + "\"");
}

void readCredits(const ojson& j, CreditRules& r) {
    const std::string w = "credits.";
    if (!j.is_object()) throw std::runtime_error("credits must be an object");
    // These names must match the reads below. A new setting needs an entry in both places: without
    // one here the file is refused, without a read its value is ignored.
    checkKeys(j,
              {"levelPassBurst", "levelPassRefillMs", "levelPassDayLimit", "newPlayerRedpack", "wheelSlots",
               "videoRedpackMin", "videoRedpackMax", "videoRedpackDayLimit", "videoRedpackAhead", "treeRedpackMin",
               "treeRedpackMax", "treePaymentsPerRest", "treeMinIntervalMs", "signDays", "signRewards",
               "orderMinIntervalMs", "boxUnseenVideosPerDay", "spinVideoAhead"},
              w);
    take(j, "levelPassBurst", r.levelPassBurst, w);
    take(j, "levelPassRefillMs", r.levelPassRefillMs, w);
    take(j, "levelPassDayLimit", r.levelPassDayLimit, w);
    take(j, "newPlayerRedpack", r.newPlayerRedpack, w);
    if (auto it = j.find("wheelSlots"); it != j.end()) {
        if (!it->is_array()) throw std::runtime_error("credits.wheelSlots must be an array");
        // The file's list replaces the default slots instead of adding to them, so three slots in
        // the file mean a wheel of three.
        r.wheelSlots.clear();
        for (const auto& s : *it) {
            // A fresh slot for each entry, so a member left out takes the type's default and not
            // the previous slot's value.
            WheelSlot slot;
            take(s, "moneyType", slot.moneyType, "credits.wheelSlots[].");
            take(s, "amount", slot.amount, "credits.wheelSlots[].");
            r.wheelSlots.push_back(slot);
        }
    }
    take(j, "videoRedpackMin", r.videoRedpackMin, w);
    take(j, "videoRedpackMax", r.videoRedpackMax, w);
    take(j, "videoRedpackDayLimit", r.videoRedpackDayLimit, w);
    take(j, "videoRedpackAhead", r.videoRedpackAhead, w);
    take(j, "treeRedpackMin", r.treeRedpackMin, w);
    take(j, "treeRedpackMax", r.treeRedpackMax, w);
    take(j, "treePaymentsPerRest", r.treePaymentsPerRest, w);
    take(j, "treeMinIntervalMs", r.treeMinIntervalMs, w);
    // The days and the rewards are read separately, so a file that changes the length of one must
    // give the other too; validate() refuses lists of unequal length.
    take(j, "signDays", r.signDays, w);
    take(j, "signRewards", r.signRewards, w);
    take(j, "orderMinIntervalMs", r.orderMinIntervalMs, w);
    take(j, "boxUnseenVideosPerDay", r.boxUnseenVideosPerDay, w);
    take(j, "spinVideoAhead", r.spinVideoAhead, w);
}

bool envFlag(const char* v) {
    std::string s(v);
    // The match is exact and in lower case. Other text, such as "TRUE" or an empty value, counts
    // as off.
    return s == "1" || s == "true" || s == "on" || s == "yes";
}

} // namespace

std::vector<WheelSlot> defaultWheelSlots() {
    std::vector<WheelSlot> slots;
    for (const auto& s : protocol::kWheelSlots) slots.push_back({s.moneyType, s.moneyNums});
    return slots;
}

std::vector<int32_t> defaultSignDays() { return {protocol::kSignDays.begin(), protocol::kSignDays.end()}; }

std::vector<int32_t> defaultSignRewards() {
    std::vector<int32_t> coupons;
    // The protocol table is in yuan while the settings hold coupons, hence the factor. The order
    // is kept, so each reward stays at the index of its day.
    for (int32_t yuan : protocol::kSignDaysReward) coupons.push_back(yuan * protocol::kCouponsPerSignYuan);
    return coupons;
}

// An explicit db setting wins. Otherwise the path follows dataDir, so "data" gives
// "sqlite:data/popgrove.sqlite3". It is worked out on each call, so a dataDir changed by the
// environment counts as well.
std::string ServerConfig::dbUrl() const {
    if (!db.empty()) return db;
    return "sqlite:" + dataDir + "/popgrove.sqlite3";
}

// An empty file name skips the file and leaves the defaults and the environment. A named file that
// cannot be read or parsed throws, so a wrong path does not quietly start a server on defaults.
ServerConfig loadConfig(const std::string& file) {
    ServerConfig c;
    // Set before the file is read, since the file replaces these lists only where it names them.
    c.goldTiers = defaultGoldTiers();
    c.redTiers = defaultRedTiers();
    c.falseConfigs = defaultFalse();
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read config file " + file);
        std::stringstream ss;
        ss << in.rdbuf();
        ojson j;
        try {
            j = ojson::parse(ss.str(), nullptr, true, /*ignore_comments=*/true);
        } catch (const std::exception& e) {
            throw std::runtime_error(file + ": not valid JSON: " + e.what());
        }
        if (!j.is_object()) throw std::runtime_error(file + ": the top level must be an object");
        const std::string w = file + ": ";
        try {
            // Every top-level key read below must be listed here, or a file that uses it is
            // refused.
            checkKeys(j,
                      {"listen",
                       "threads",
                       "pathPrefix",
                       "maxBodyBytes",
                       "maxConnections",
                       "maxConnectionsPerAddress",
                       "metricsListen",
                       "development",
                       "dataDir",
                       "db",
                       "dbPoolSize",
                       "autoMigrate",
                       "aesKey",
                       "requireSession",
                       "sessionTtlHours",
                       "maxSessionsPerPlayer",
                       "replayWindowMs",
                       "identityVerifier",
                       "devIdentityKey",
                       "dayZoneOffsetMinutes",
                       "rewardCallbackSecret",
                       "maxVideosPerDay",
                       "levelDir",
                       "lampCount",
                       "lampIconHosts",
                       "canWithdrawal",
                       "latestClientVersion",
                       "lowestClientVersion",
                       "updateUrl",
                       "updateDesc",
                       "gameVersion",
                       "gameDataConfig",
                       "gameConfig",
                       "goldTiers",
                       "redTiers",
                       "falseConfigs",
                       "credits"},
                      w);
            take(j, "listen", c.listen, w);
            take(j, "threads", c.threads, w);
            take(j, "pathPrefix", c.pathPrefix, w);
            take(j, "maxBodyBytes", c.maxBodyBytes, w);
            take(j, "maxConnections", c.maxConnections, w);
            take(j, "maxConnectionsPerAddress", c.maxConnectionsPerAddress, w);
            take(j, "metricsListen", c.metricsListen, w);
            take(j, "development", c.development, w);
            take(j, "dataDir", c.dataDir, w);
            take(j, "db", c.db, w);
            take(j, "dbPoolSize", c.dbPoolSize, w);
            take(j, "autoMigrate", c.autoMigrate, w);
            take(j, "aesKey", c.aesKey, w);
            take(j, "requireSession", c.requireSession, w);
            take(j, "sessionTtlHours", c.sessionTtlHours, w);
            take(j, "maxSessionsPerPlayer", c.maxSessionsPerPlayer, w);
            take(j, "replayWindowMs", c.replayWindowMs, w);
            take(j, "identityVerifier", c.identityVerifier, w);
            take(j, "devIdentityKey", c.devIdentityKey, w);
            take(j, "dayZoneOffsetMinutes", c.dayZoneOffsetMinutes, w);
            take(j, "rewardCallbackSecret", c.rewardCallbackSecret, w);
            take(j, "maxVideosPerDay", c.maxVideosPerDay, w);
            take(j, "levelDir", c.levelDir, w);
            take(j, "lampCount", c.lampCount, w);
            take(j, "lampIconHosts", c.lampIconHosts, w);
            take(j, "canWithdrawal", c.canWithdrawal, w);
            take(j, "latestClientVersion", c.update.latestClientVersion, w);
            take(j, "lowestClientVersion", c.update.lowestClientVersion, w);
            take(j, "updateUrl", c.update.updateUrl, w);
            take(j, "updateDesc", c.update.updateDesc, w);
            take(j, "gameVersion", c.gameVersion, w);
            // The two tuning records are merged member by member, so a file may set one member and
            // keep the other defaults. The tier lists and the ladder below are replaced whole.
            if (j.contains("gameDataConfig"))
                overrideGameDataConfig(c.gameDataConfig, j["gameDataConfig"], w + "gameDataConfig");
            if (j.contains("gameConfig")) overrideGameADConfig(c.gameConfig, j["gameConfig"], w + "gameConfig");
            if (j.contains("goldTiers")) {
                // Emptied before reading, so the packaged tiers do not mix with the file's. An
                // empty array therefore leaves no gold tiers.
                c.goldTiers.clear();
                for (const auto& t : j.at("goldTiers")) c.goldTiers.push_back(goldFromJson(t));
            }
            if (j.contains("redTiers")) {
                c.redTiers.clear();
                for (const auto& t : j.at("redTiers")) c.redTiers.push_back(redFromJson(t));
            }
            if (j.contains("falseConfigs")) {
                c.falseConfigs.clear();
                for (const auto& t : j.at("falseConfigs")) c.falseConfigs.push_back(falseFromJson(t));
            }
            if (j.contains("credits")) readCredits(j["credits"], c.credits);
        } catch (const std::runtime_error& e) {
            std::string msg = e.what();
            // Puts the file name in front of messages that lack it. "credits must be an object"
            // gains the prefix, while a message from take(), built with w, already starts with the
            // file name and is not given a second one.
            if (msg.rfind(file, 0) != 0) msg = w + msg;
            throw std::runtime_error(msg);
        }
    }
    // Runs after the file, and also when there is no file, so the environment has the last word.
    applyEnvironment(c);
    return c;
}

// A variable that is set but empty still replaces the setting. An empty POPGROVE_METRICS_LISTEN,
// for instance, turns off a metrics listener the file asked for.
void applyEnvironment(ServerConfig& c) {
    if (const char* v = std::getenv("POPGROVE_AES_KEY")) c.aesKey = v;
    if (const char* v = std::getenv("POPGROVE_LISTEN")) c.listen = v;
    if (const char* v = std::getenv("POPGROVE_DB")) c.db = v;
    if (const char* v = std::getenv("POPGROVE_DATA")) c.dataDir = v;
    if (const char* v = std::getenv("POPGROVE_PATH_PREFIX")) c.pathPrefix = v;
    if (const char* v = std::getenv("POPGROVE_LEVEL_DIR")) c.levelDir = v;
    if (const char* v = std::getenv("POPGROVE_REQUIRE_SESSION")) c.requireSession = envFlag(v);
    // atoi() gives 0 for text that is no number, and ServerApp replaces a thread count of 0 or
    // less by the number of cores.
    if (const char* v = std::getenv("POPGROVE_THREADS")) c.threads = std::atoi(v);
    if (const char* v = std::getenv("POPGROVE_DEV_IDENTITY_KEY")) c.devIdentityKey = v;
    if (const char* v = std::getenv("POPGROVE_REWARD_SECRET")) c.rewardCallbackSecret = v;
    if (const char* v = std::getenv("POPGROVE_METRICS_LISTEN")) c.metricsListen = v;
}

std::pair<std::string, uint16_t> splitListen(const std::string& listen, const char* what) {
    // The last colon separates the port, so an IPv6 address keeps its own: "[::1]:8080" gives host
    // "[::1]" and port 8080.
    const auto colon = listen.rfind(':');
    const std::string port = colon == std::string::npos ? "" : listen.substr(colon + 1);
    // The order matters: the length and digit tests come before stoi(), so it sees one to five
    // digits and cannot fail or overflow. "70000" passes those and is refused by the range test.
    // Port 0 is allowed and lets the system pick a free port.
    if (colon == 0 || port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(port) > 65535)
        throw std::runtime_error(std::string(what) + " must be HOST:PORT");
    return {listen.substr(0, colon), static_cast<uint16_t>(std::stoi(port))};
}

ConnectionCaps effectiveConnectionCaps(const ServerConfig& c, long descriptors) {
    ConnectionCaps caps;
    // Storage connections, the SQLite files, the listeners, logs and the odd file read at run time.
    const long reserve = std::max<long>(64, descriptors / 8) + c.dbPoolSize;
    // A positive setting is used as given; 0 derives the cap from the descriptors. With 1024
    // descriptors and a pool of 8, the reserve is 128 + 8 = 136 and the cap is 888. The clamp
    // keeps at least 16 connections when the reserve would take nearly everything.
    caps.total = c.maxConnections > 0 ? c.maxConnections
                                      : static_cast<int>(std::clamp<long>(descriptors - reserve, 16, 1 << 24));
    // A positive setting is held to the total. 0 allows one address a quarter of the total,
    // between 1 and 1024, so a total of 888 gives 222. -1 takes neither branch and leaves the
    // member's initial value.
    if (c.maxConnectionsPerAddress > 0) caps.perAddress = std::min(c.maxConnectionsPerAddress, caps.total);
    else if (c.maxConnectionsPerAddress == 0) caps.perAddress = std::max(1, std::min(1024, caps.total / 4));
    return caps;
}

namespace {

bool loopbackHost(const std::string& host) {
    // Compares the text only and resolves no names. The bracketed form is what splitListen()
    // returns for an address such as "[::1]:8080".
    return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

} // namespace

// Throws at the first rule broken and changes nothing. It sees the settings before ServerApp fills
// in the thread count, pool size and level folder, so values of 0 or empty there are not errors.
void validate(const ServerConfig& c) {
    for (const std::string* v : {&c.update.latestClientVersion, &c.update.lowestClientVersion})
        if (!v->empty() && !isVersionText(*v))
            throw std::runtime_error("client version '" + *v + "' is not a dotted version such as 1.2.0");
    // Compared only when both versions are set, since an empty one states no limit. Equal versions
    // pass.
    if (!c.update.latestClientVersion.empty() && !c.update.lowestClientVersion.empty() &&
        compareVersions(c.update.lowestClientVersion, c.update.latestClientVersion) > 0)
        throw std::runtime_error("lowestClientVersion is newer than latestClientVersion");
    if (c.aesKey.empty()) throw std::runtime_error("no AES key: set aesKey in the config file or POPGROVE_AES_KEY");
    // 32 bytes make a 256-bit AES key. size() counts bytes, so a character outside ASCII counts
    // more than once.
    if (c.aesKey.size() != 32) throw std::runtime_error("the AES key must be 32 characters");
    if (c.identityVerifier != "dev" && c.identityVerifier != "trusting")
        throw std::runtime_error("identityVerifier must name a verifier (built in: \"dev\", \"trusting\")");
    if (c.identityVerifier == "dev" && c.devIdentityKey.size() < 16)
        throw std::runtime_error(
            "the dev verifier needs devIdentityKey (16 characters or more) in the config or POPGROVE_DEV_IDENTITY_KEY");
    // An empty secret is allowed: ServerApp then logs a warning, and videos are counted from the
    // client's uploads.
    if (!c.rewardCallbackSecret.empty() && c.rewardCallbackSecret.size() < 16)
        throw std::runtime_error("rewardCallbackSecret must be 16 characters or more");
    if (c.maxVideosPerDay < 0) throw std::runtime_error("maxVideosPerDay must not be negative");
    const auto [host, port] = splitListen(c.listen, "listen");
    if (!c.metricsListen.empty()) {
        const auto metrics = splitListen(c.metricsListen, "metricsListen");
        // Only the ports are compared, so the same port on two different hosts is refused as well.
        // Port 0 is exempt because the system picks a separate free port for each listener.
        if (metrics.second != 0 && metrics.second == port)
            throw std::runtime_error("metricsListen must not be the game's port");
    }
    if (c.development && !loopbackHost(host))
        throw std::runtime_error("the development settings listen on a loopback address only");
    // Works together with the check above: sessions may be off only in development, and
    // development requires a loopback host, so a server without sessions does not listen on an
    // outside address.
    if (!c.requireSession && !c.development)
        throw std::runtime_error("requireSession may be off only in the development settings: without sessions any "
                                 "player's money moves given their uid");
    if (c.maxSessionsPerPlayer < 1) throw std::runtime_error("maxSessionsPerPlayer must be 1 or more");
    if (c.replayWindowMs < 1000) throw std::runtime_error("replayWindowMs must be 1000 or more");
    // 0 passes for both settings and asks effectiveConnectionCaps() to derive a cap; -1 is
    // meaningful only for the cap per address.
    if (c.maxConnections < 0 || c.maxConnectionsPerAddress < -1)
        throw std::runtime_error("maxConnections must not be negative, maxConnectionsPerAddress -1 or more");
    for (const auto& h : c.lampIconHosts)
        if (h.empty() || h.find_first_of("/:@ ") != std::string::npos)
            throw std::runtime_error("lampIconHosts holds host names only (no scheme, port or path)");
    // The empty test must come first, because front() and back() on an empty string are undefined.
    // "/game" passes; "/" alone fails, as it also ends with a slash.
    if (!c.pathPrefix.empty() && (c.pathPrefix.front() != '/' || c.pathPrefix.back() == '/'))
        throw std::runtime_error("pathPrefix must start with '/' and not end with one");
    if (c.dayZoneOffsetMinutes < -14 * 60 || c.dayZoneOffsetMinutes > 14 * 60)
        throw std::runtime_error("dayZoneOffsetMinutes is out of range (-840..840)");
    const auto& r = c.credits;
    if (r.levelPassBurst < 1 || r.levelPassRefillMs < 0 || r.levelPassDayLimit < 0)
        throw std::runtime_error(
            "credits.levelPassBurst must be 1 or more, levelPassRefillMs and levelPassDayLimit not negative");
    if (r.videoRedpackAhead < 0) throw std::runtime_error("credits.videoRedpackAhead must not be negative");
    // Equal bounds are accepted and make a fixed amount. With the minimum at 0 or more and the
    // maximum not below it, the maximum needs no sign check of its own.
    if (r.videoRedpackMin < 0 || r.videoRedpackMax < r.videoRedpackMin)
        throw std::runtime_error("credits.videoRedpackMin/Max are not a range");
    if (r.treeRedpackMin < 0 || r.treeRedpackMax < r.treeRedpackMin)
        throw std::runtime_error("credits.treeRedpackMin/Max are not a range");
    // The two lists are matched by index, so a length mismatch would leave a day without a reward
    // or a reward without a day.
    if (r.signDays.size() != r.signRewards.size())
        throw std::runtime_error("credits.signDays and credits.signRewards must have the same length");
    for (const auto& s : r.wheelSlots)
        if (s.amount < 0) throw std::runtime_error("credits.wheelSlots has a negative amount");
    for (auto v : r.newPlayerRedpack)
        if (v < 0) throw std::runtime_error("credits.newPlayerRedpack has a negative amount");
    // Checked on the merged record, so a value from the file and the default go through the same
    // test.
    if (c.dataInt("moneyP") <= 0) throw std::runtime_error("gameDataConfig.moneyP must be positive");
    if (c.maxBodyBytes < 1024) throw std::runtime_error("maxBodyBytes is too small");
}

} // namespace popgrove::server
