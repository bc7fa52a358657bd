#include "economy/record/JsonRead.h"

#include <cmath>
#include <limits>

namespace economy::jsonread {

namespace {

[[noreturn]] void fail(const char* what, const char* expected) {
    throw RecordError(std::string("\"") + what + "\" is not " + expected);
}

// Int must be signed, since the float bounds are built from its negative minimum. A fraction is
// cut toward zero before the range test: 9.9 gives 9, and -2147483648.7 still fits an int32.
template <class Int>
Int toInt(const engine::Json& v, const char* what) {
    if (v.is_number_integer()) {
        // Unsigned values are tested first because the library also reports them as integers; one
        // above the int64 maximum would turn negative if fetched as int64.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) fail(what, "an integer in range");
            return static_cast<Int>(u);
        }
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max())
            fail(what, "an integer in range");
        return static_cast<Int>(i);
    }
    if (v.is_number_float()) {
        const double d = std::trunc(v.get<double>());
        // Bounds as doubles: the int64 maximum is not exactly representable, so compare with < 2^63.
        if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<Int>::min()) ||
            d >= -static_cast<double>(std::numeric_limits<Int>::min()))
            fail(what, "an integer in range");
        return static_cast<Int>(d);
    }
    fail(what, "a number");
}

} // namespace

// The pointer refers into `obj`, so it must not outlive it.
const engine::Json* Member(const engine::Json& obj, const char* key) {
    if (!obj.is_object()) throw RecordError(std::string("expected an object holding \"") + key + "\"");
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

std::int32_t ToInt32(const engine::Json& v, const char* what) { return toInt<std::int32_t>(v, what); }
std::int64_t ToInt64(const engine::Json& v, const char* what) { return toInt<std::int64_t>(v, what); }

double ToDouble(const engine::Json& v, const char* what) {
    if (!v.is_number()) fail(what, "a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) fail(what, "a finite number");
    return d;
}

// The range is tested before the cast, as converting a double beyond the float range is undefined.
float ToFloat(const engine::Json& v, const char* what) {
    const double d = ToDouble(v, what);
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) fail(what, "a float in range");
    return static_cast<float>(d);
}

bool ToBool(const engine::Json& v, const char* what) {
    if (!v.is_boolean()) fail(what, "true or false");
    return v.get<bool>();
}

std::string ToString(const engine::Json& v, const char* what) {
    if (!v.is_string()) fail(what, "a text");
    return v.get<std::string>();
}

// One bad element rejects the whole list. A null element is an error here, unlike a null member,
// and the message names the list, not the position.
std::vector<std::int32_t> ToIntList(const engine::Json& v, const char* what) {
    if (!v.is_array()) fail(what, "an array");
    std::vector<std::int32_t> out;
    out.reserve(v.size());
    for (const auto& e : v) out.push_back(ToInt32(e, what));
    return out;
}

void Read(const engine::Json& obj, const char* key, std::int32_t& out) {
    if (const auto* v = Member(obj, key)) out = ToInt32(*v, key);
}
void Read(const engine::Json& obj, const char* key, std::int64_t& out) {
    if (const auto* v = Member(obj, key)) out = ToInt64(*v, key);
}
void Read(const engine::Json& obj, const char* key, float& out) {
    if (const auto* v = Member(obj, key)) out = ToFloat(*v, key);
}
void Read(const engine::Json& obj, const char* key, bool& out) {
    if (const auto* v = Member(obj, key)) out = ToBool(*v, key);
}
void Read(const engine::Json& obj, const char* key, std::string& out) {
    if (const auto* v = Member(obj, key)) out = ToString(*v, key);
}
void Read(const engine::Json& obj, const char* key, std::vector<std::int32_t>& out) {
    if (const auto* v = Member(obj, key)) out = ToIntList(*v, key);
}


} // namespace economy::jsonread
