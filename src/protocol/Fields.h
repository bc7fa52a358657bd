// Field tables: one table per wire record drives both its reading and its writing.
//
// A record R is described by a specialisation of Schema<R>:
//   template <> struct Schema<GoldConfig> {
//       static constexpr const char* name = "GoldConfig";
//       static constexpr auto fields = std::tuple{Field{"id", &GoldConfig::id}, ...};
//       static void Check(const GoldConfig&);  // optional: whole-record checks, throws WireError
//   };
// Writing emits every field in table order (an empty std::optional is left out). Reading is strict:
// a member of the wrong type, an integer out of range or a non-finite number throws WireError
// naming the member's path, and the record is left unchanged; absent or null members keep the
// value the record had (its default for a fresh record). Integers must be JSON integers unless the
// field says kTruncate. Works with both nlohmann trees (sorted `json` and insertion-ordered).
#pragma once

#include "protocol/Dictionary_Ser.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace protocol {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

struct WireError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Field flags.
enum : unsigned {
    kPlain = 0,
    kRequired = 1u << 0,        // absent or null is an error
    kNumberAsText = 1u << 1,    // a text field that also takes a number, kept as its JSON text
    kIntegerAsText = 1u << 2,   // a text field that also takes an integer (epoch milliseconds)
    kTruncate = 1u << 3,        // an integer field that also takes a finite number, truncated
};

template <class R, class T>
struct Field {
    const char* name;
    T R::*member;
    unsigned flags = kPlain;
};

template <class R>
struct Schema;

template <class R>
concept WireRecord = requires { Schema<R>::fields; Schema<R>::name; };

struct ReadOptions {
    bool rejectUnknown = false;  // settings files: a member the table does not know is an error
};

// A float32 as the JSON number whose shortest text is the float's own ("199.99", not
// "199.99000549316406"); 0 for a non-finite value.
double FloatForJson(float value);

[[noreturn]] void Fail(const std::string& path, std::string_view expected);

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsDict : std::false_type {};
template <class K, class V> struct IsDict<Dictionary_Ser<K, V>> : std::true_type {};

template <class J>
const J* Member(const J& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

template <class Int, class J>
Int DecodeInt(const J& v, const std::string& path, unsigned flags) {
    if (v.is_number_unsigned()) {
        const auto u = v.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) Fail(path, "an integer in range");
        return static_cast<Int>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.template get<std::int64_t>();
        if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max())
            Fail(path, "an integer in range");
        return static_cast<Int>(i);
    }
    if (v.is_number_float() && (flags & kTruncate)) {
        const double d = std::trunc(v.template get<double>());
        // -min is 2^31 or 2^63, exact as a double, unlike max.
        if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<Int>::min()) ||
            d >= -static_cast<double>(std::numeric_limits<Int>::min()))
            Fail(path, "a number in range");
        return static_cast<Int>(d);
    }
    Fail(path, "an integer");
}

template <class T, class J>
T Decode(const J& v, const std::string& path, const ReadOptions& o, unsigned flags = kPlain);

template <class R, class J>
void ReadFields(const J& j, R& out, const std::string& path, const ReadOptions& o, bool patch = false);

template <class T, class J>
T Decode(const J& v, const std::string& path, const ReadOptions& o, unsigned flags) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) Fail(path, "true or false");
        return v.template get<bool>();
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        return DecodeInt<T>(v, path, flags);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (!v.is_number()) Fail(path, "a number");
        const double d = v.template get<double>();
        if (!std::isfinite(d)) Fail(path, "a finite number");
        if constexpr (std::is_same_v<T, float>) {
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) Fail(path, "a float in range");
            return static_cast<float>(d);
        } else {
            return d;
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) return v.template get<std::string>();
        if ((flags & kNumberAsText) && v.is_number()) return v.dump();
        if ((flags & kIntegerAsText) && v.is_number_integer()) return v.dump();
        Fail(path, "a text");
    } else if constexpr (std::is_same_v<T, OrderedJson>) {
        // Carried members (the player record inside the login answer, a credit's extra object).
        if (!v.is_object()) Fail(path, "an object");
        return OrderedJson(v);
    } else if constexpr (IsVector<T>::value) {
        if (!v.is_array()) Fail(path, "an array");
        T out;
        out.reserve(v.size());
        std::size_t i = 0;
        for (const auto& e : v)
            out.push_back(Decode<typename T::value_type>(e, path + "[" + std::to_string(i++) + "]", o, flags));
        return out;
    } else if constexpr (IsOptional<T>::value) {
        return Decode<typename T::value_type>(v, path, o, flags);
    } else if constexpr (IsDict<T>::value) {
        if (!v.is_object()) Fail(path, "an object of \"mkeys\" and \"mvalues\"");
        T out;
        const J* keys = Member(v, "mkeys");
        const J* values = Member(v, "mvalues");
        if (!keys || !values) return out;
        if (!keys->is_array()) Fail(path + ".mkeys", "an array");
        if (!values->is_array()) Fail(path + ".mvalues", "an array");
        using K = std::decay_t<decltype(out.begin()->first)>;
        using V = std::decay_t<decltype(out.begin()->second)>;
        const std::size_t n = std::min(keys->size(), values->size());
        for (std::size_t i = 0; i < n; ++i) {
            const std::string at = "[" + std::to_string(i) + "]";
            out.Set(Decode<K>((*keys)[i], path + ".mkeys" + at, o), Decode<V>((*values)[i], path + ".mvalues" + at, o));
        }
        return out;
    } else if constexpr (WireRecord<T>) {
        T out{};
        ReadFields(v, out, path, o);
        return out;
    } else {
        static_assert(sizeof(T) == 0, "no wire form for this field type");
    }
}

template <class R, class T>
void encodeField(OrderedJson& j, const R& r, const Field<R, T>& f);

template <class T>
OrderedJson Encode(const T& x) {
    if constexpr (std::is_same_v<T, float>) {
        return FloatForJson(x);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::isfinite(x) ? OrderedJson(x) : OrderedJson(0.0);
    } else if constexpr (IsVector<T>::value) {
        OrderedJson a = OrderedJson::array();
        for (const auto& e : x) a.push_back(Encode(e));
        return a;
    } else if constexpr (IsDict<T>::value) {
        OrderedJson keys = OrderedJson::array(), values = OrderedJson::array();
        for (const auto& [k, v] : x) {
            keys.push_back(Encode(k));
            values.push_back(Encode(v));
        }
        OrderedJson d = OrderedJson::object();
        d["mkeys"] = std::move(keys);
        d["mvalues"] = std::move(values);
        return d;
    } else if constexpr (WireRecord<T>) {
        OrderedJson j = OrderedJson::object();
        std::apply([&](const auto&... f) { (encodeField(j, x, f), ...); }, Schema<T>::fields);
        return j;
    } else {
        return OrderedJson(x);
    }
}

template <class R, class T>
void encodeField(OrderedJson& j, const R& r, const Field<R, T>& f) {
    if constexpr (IsOptional<T>::value) {
        if ((r.*f.member).has_value()) j[f.name] = Encode(*(r.*f.member));
    } else {
        j[f.name] = Encode(r.*f.member);
    }
}

template <class R>
bool KnownField(std::string_view key) {
    return std::apply([&](const auto&... f) { return ((key == f.name) || ...); }, Schema<R>::fields);
}

// One field of the table into `tmp`. A patch (ReadOver) may leave required members out: the record
// already has them.
template <class R, class J, class F>
void readField(const J& j, R& tmp, const F& f, const std::string& path, const ReadOptions& o, bool patch) {
    const std::string at = path + "." + f.name;
    const J* v = Member(j, f.name);
    if (!v) {
        if ((f.flags & kRequired) && !patch) Fail(at, "present");
        return;
    }
    using T = std::decay_t<decltype(tmp.*f.member)>;
    tmp.*f.member = Decode<T>(*v, at, o, f.flags);
}

template <class R, class J>
void ReadFields(const J& j, R& out, const std::string& path, const ReadOptions& o, bool patch) {
    if (!j.is_object()) Fail(path, "a JSON object");
    R tmp = out;
    std::apply([&](const auto&... f) { (readField(j, tmp, f, path, o, patch), ...); }, Schema<R>::fields);
    if (o.rejectUnknown)
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!KnownField<R>(it.key())) throw WireError(path + ": unknown member \"" + it.key() + "\"");
    if constexpr (requires { Schema<R>::Check(tmp); }) Schema<R>::Check(tmp);
    out = std::move(tmp);
}

// The fields for which `chosen(field)` holds; the record's whole-record check does not apply.
template <class R, class J, class Chosen>
void ReadChosen(const J& j, R& out, Chosen&& chosen) {
    const std::string path = Schema<R>::name;
    if (!j.is_object()) Fail(path, "a JSON object");
    R tmp = out;
    auto one = [&](const auto& f) {
        if (chosen(f)) readField(j, tmp, f, path, ReadOptions{}, false);
    };
    std::apply([&](const auto&... f) { (one(f), ...); }, Schema<R>::fields);
    out = std::move(tmp);
}

template <class A, class B>
constexpr bool SameMember(A a, B b) {
    if constexpr (std::is_same_v<A, B>) return a == b;
    else return false;
}

} // namespace detail

// A fresh record read from `j`: members absent from `j` take the record's defaults.
template <WireRecord R, class J>
R Read(const J& j, const ReadOptions& o = {}) {
    R r{};
    detail::ReadFields(j, r, Schema<R>::name, o);
    return r;
}

// The members present in `j` override those of `r` (required ones may be absent); on an error `r` is
// unchanged.
template <WireRecord R, class J>
void ReadOver(const J& j, R& r, const ReadOptions& o = {}) {
    detail::ReadFields(j, r, Schema<R>::name, o, true);
}

// Only the given members of `r`, with the table's names and flags (a required one must be present);
// on an error `r` is unchanged. For answers applied in steps, where a member that does not read
// spoils its own step only: `ReadMembers(j, answer, &AddCoinAnswer::coinNum, &AddCoinAnswer::type)`.
template <WireRecord R, class J, class... T>
void ReadMembers(const J& j, R& r, T R::*... members) {
    detail::ReadChosen(j, r, [&](const auto& f) { return (detail::SameMember(f.member, members) || ...); });
}

// Only the member of `r` whose wire name is `name` (none when the table has no such member).
template <WireRecord R, class J>
void ReadMemberNamed(const J& j, R& r, std::string_view name) {
    detail::ReadChosen(j, r, [&](const auto& f) { return name == f.name; });
}

// A JSON array of records (the sham-info and ticker answers).
template <WireRecord R, class J>
std::vector<R> ReadList(const J& j, const ReadOptions& o = {}) {
    return detail::Decode<std::vector<R>>(j, std::string(Schema<R>::name) + " list", o);
}

template <WireRecord R>
OrderedJson Write(const R& r) {
    return detail::Encode(r);
}

template <WireRecord R>
OrderedJson WriteList(const std::vector<R>& list) {
    return detail::Encode(list);
}

// The wire name of a member of a record (empty when the table lacks it): for rules about one member.
template <WireRecord R, class T>
constexpr std::string_view NameOf(T R::*member) {
    std::string_view out;
    std::apply([&](const auto&... f) { ((detail::SameMember(f.member, member) ? (void)(out = f.name) : void()), ...); },
               Schema<R>::fields);
    return out;
}

// The member names of a record, in wire order.
template <WireRecord R>
std::vector<std::string_view> FieldNames() {
    return std::apply([](const auto&... f) { return std::vector<std::string_view>{f.name...}; }, Schema<R>::fields);
}

// nlohmann's hooks, so that records nest in other JSON (`j["list"] = tiers`, `j.get<GoldConfig>()`).
template <class J, WireRecord R, std::enable_if_t<nlohmann::detail::is_basic_json<J>::value, int> = 0>
void to_json(J& j, const R& r) {
    j = J(Write(r));
}
template <class J, WireRecord R, std::enable_if_t<nlohmann::detail::is_basic_json<J>::value, int> = 0>
void from_json(const J& j, R& r) {
    r = Read<R>(j);
}

} // namespace protocol
