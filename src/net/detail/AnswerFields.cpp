/*
 * Reads single values from server JSON and reports unusable ones as empty results. Member looks up
 * a key and yields a pointer that the typed readers accept, null included, so lookup and read can
 * be chained without a check between them. The int readers go through the 64-bit ones and then
 * check the narrower range. The rest serves requests, writing the caller's identity and turning a
 * body into text.
 */
#include "net/detail/AnswerFields.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace net::detail {

const engine::Json* Member(const engine::Json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    // Points into `obj`, so the result must not be used after `obj` is changed or destroyed.
    return &*it;
}

std::optional<std::int64_t> AsInt64(const engine::Json* v) {
    if (!v) return std::nullopt;
    // Tested first because is_number_integer is true for unsigned values as well, and reading 2^63
    // as signed would turn it negative.
    if (v->is_number_unsigned()) {
        auto u = v->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v->is_number_integer()) return v->get<std::int64_t>();
    return std::nullopt;
}

std::optional<int> AsInt(const engine::Json* v) {
    auto x = AsInt64(v);
    // 3000000000 fits in 64 bits but not in an int, and gives nullopt instead of a wrapped number.
    if (!x || *x < std::numeric_limits<int>::min() || *x > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*x);
}

std::optional<std::int64_t> AsInt64Text(const engine::Json* v) {
    if (!v) return std::nullopt;
    if (!v->is_string()) return AsInt64(v);
    const auto& s = v->get_ref<const std::string&>();
    std::int64_t out = 0;
    // Parsing stops at the first character that does not fit, hence the check of `end`: "12" gives
    // 12, but "12a" stops at the letter and gives nullopt.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return out;
}

std::optional<std::int64_t> TruncToInt64(const engine::Json* v) {
    if (!v || !v->is_number()) return std::nullopt;
    // Integers avoid the double path, which cannot hold every value above 2^53 exactly.
    if (v->is_number_integer()) return AsInt64(v);
    // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
    double d = std::trunc(v->get<double>());
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

std::optional<int> TruncToInt(const engine::Json* v) {
    auto x = TruncToInt64(v);
    if (!x || *x < std::numeric_limits<int>::min() || *x > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*x);
}

std::optional<bool> AsBool(const engine::Json* v) {
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<std::string> AsText(const engine::Json* v) {
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

std::optional<std::vector<int>> AsIntList(const engine::Json* v) {
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<int> out;
    out.reserve(v->size());
    for (const auto& e : *v) {
        auto x = AsInt(&e);
        // One bad entry rejects the whole list: [1, 2, "x"] gives nullopt, not [1, 2].
        if (!x) return std::nullopt;
        out.push_back(*x);
    }
    return out;
}

} // namespace net::detail

namespace net::detail {

std::string Dump(const engine::OrderedJson& j) {
    return j.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
}

void PutCaller(engine::OrderedJson& j, const ClientIdentity& who, const std::string& appVersion) {
    // OrderedJson keeps insertion order, so the order of these lines is the order on the wire, and
    // members added before this call would come first.
    j["uid"] = who.uid;
    j["wechatId"] = who.wechatId;
    j["appVersion"] = appVersion;
    j["sdkUID"] = who.sdkUID;
    j["sdkAndroidID"] = who.sdkAndroidID;
    j["channel"] = who.channel;
    j["isNatureChannel"] = who.isNatureChannel;
}

} // namespace net::detail
