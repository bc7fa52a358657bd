// The advert network's rewarded-video callback: GET ?uid&placement&transId&time&sign, signed with
// HMAC-SHA256(rewardCallbackSecret, "uid|placement|transId|time"). Checked on the HTTP thread; the
// count and the kept transaction id are one unit of work.
#include "api/Hmac.h"
#include "api/Service.h"
#include "protocol/Messages.h"
#include "storage/Text.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <map>

namespace popgrove::server {
namespace {

// Applied to both sides of the present, limits included: a time up to 600,000 ms old or ahead
// passes.
constexpr int64_t kWindowMs = 10 * 60 * 1000;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one key or value, never a whole query, since a decoded & or = would look like a
// separator. "a%2Bb+c" gives "a+b c".
std::optional<std::string> percentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out.push_back(' ');
        } else if (s[i] == '%') {
            // Both digits must be there: in "%41" the last index is 2 and passes, while "%4" is
            // refused.
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// The query's members; nullopt for a malformed escape or a member given twice.
std::optional<std::map<std::string, std::string>> queryOf(const std::string& target) {
    std::map<std::string, std::string> q;
    size_t at = target.find('?');
    if (at == std::string::npos) return q;
    std::string_view rest = std::string_view(target).substr(at + 1);
    while (!rest.empty()) {
        size_t amp = rest.find('&');
        // With no & left, amp is npos and substr takes all the rest. Likewise a pair without =
        // becomes a key with an empty value, and "a=b=c" splits at the first =, giving "b=c".
        std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        auto k = percentDecode(pair.substr(0, eq));
        auto v = percentDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        // emplace() reports false for a key already present, so "a=1&a=2" fails instead of one
        // value quietly winning.
        if (!k || !v || !q.emplace(*k, *v).second) return std::nullopt;
    }
    return q;
}

// max counts bytes, not characters, and an empty text fails, so a missing member is refused here
// too.
bool plainField(const std::string& s, size_t max) {
    if (s.empty() || s.size() > max || !validText(s)) return false;
    for (unsigned char c : s)
        if (c < 0x20 || c == '|' || c == 0x7F) return false; // '|' would make the signed text ambiguous
    return true;
}

// At most 16 digits keeps the value below 10^16, well within int64_t, so strtoll cannot overflow
// and neither can the window sums.
std::optional<int64_t> millis(const std::string& s) {
    if (s.empty() || s.size() > 16) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    return std::strtoll(s.c_str(), nullptr, 10);
}

} // namespace

void Service::rewardCallback(const HttpRequest& req, Respond respond) {
    if (cfg_.rewardCallbackSecret.empty()) return respond(refusal("reward callbacks are not configured"));
    auto q = queryOf(req.target);
    if (!q) return respond(failure(400));
    // Returns a reference into q, or to a shared empty string for a missing member, so the names
    // below are valid only while q lives.
    auto get = [&](const char* k) -> const std::string& {
        static const std::string none;
        auto it = q->find(k);
        return it == q->end() ? none : it->second;
    };
    const std::string &uid = get("uid"), &placement = get("placement"), &transId = get("transId"), &time = get("time"),
                      &sign = get("sign");
    auto sentAt = millis(time);
    // 64 is the length of a SHA-256 digest in hex.
    if (!plainField(uid, 64) || !plainField(placement, 64) || !plainField(transId, 128) || !sentAt || sign.size() != 64)
        return respond(failure(400));
    const std::string expected =
        hmacSha256Hex(cfg_.rewardCallbackSecret, fmt::format("{}|{}|{}|{}", uid, placement, transId, time));
    // Checked before the time and before any storage work, so an unsigned request costs no
    // transaction. The fields are signed in their decoded form.
    if (!sameSecret(expected, sign)) {
        spdlog::warn("[reward] bad signature for player {} transaction {}", uid, transId);
        return respond(refusal("bad signature"));
    }
    const int64_t now = clock_.nowMs();
    if (*sentAt < now - kWindowMs || *sentAt > now + kWindowMs) {
        spdlog::warn("[reward] player {} transaction {}: time {} outside the window", uid, transId, *sentAt);
        return respond(refusal("time outside the window"));
    }
    // Shared by the two callbacks below: the unit of work fills it and the done callback sends it.
    auto answer = std::make_shared<HttpResponse>();
    RewardCallbackRow cb;
    cb.transId = transId;
    cb.placement = placement;
    cb.sentAt = *sentAt;
    // uid and cb are captured as copies because q is gone once this function returns. A refusal
    // returns before store(), so the player is not written back. When the unit fails, the filled
    // answer is dropped for a 500.
    store_.submit(
        [this, answer, uid, cb](Tx& tx) {
            *answer = {};
            auto row = tx.loadPlayerByUid(uid, true);
            if (!row) {
                *answer = refusal("no such player");
                return;
            }
            PlayerContext p = contextOf(std::move(*row), clock_.nowMs());
            RewardOutcome o = applyRewardCallback(tx, p, cb);
            if (!o.ok) {
                *answer = refusal(o.refusal);
                return;
            }
            store(tx, p);
            answer->body = okBody(protocol::Write(protocol::AdRewardAnswer{o.counted, o.totalVideoNum}));
        },
        [answer, respond = std::move(respond)](bool ok) { respond(ok ? std::move(*answer) : failure(500)); });
}

} // namespace popgrove::server
