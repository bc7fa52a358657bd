// Checked reading of outside JSON (stored records, server answers) into record fields.
//
// A member that is absent or null leaves the field as it is; a member of the wrong kind throws
// RecordError naming the member, so the caller can reject the whole text. Numbers convert to
// integers only when finite and in range (a fraction is dropped). Writing helpers keep float32
// values short ("199.99", not "199.99000549316406").
#pragma once

#include "engine/util/Json.h"
#include "protocol/Fields.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace economy {

// The protocol library's reading error, so that one catch covers records read by either.
using RecordError = protocol::WireError;

namespace jsonread {

// The member `key` of `obj` when it is present and not null; null otherwise. Throws when `obj` is not
// an object.
const engine::Json* Member(const engine::Json& obj, const char* key);

std::int32_t ToInt32(const engine::Json& v, const char* what);
std::int64_t ToInt64(const engine::Json& v, const char* what);
float ToFloat(const engine::Json& v, const char* what);
double ToDouble(const engine::Json& v, const char* what);
bool ToBool(const engine::Json& v, const char* what);
std::string ToString(const engine::Json& v, const char* what);
std::vector<std::int32_t> ToIntList(const engine::Json& v, const char* what);

void Read(const engine::Json& obj, const char* key, std::int32_t& out);
void Read(const engine::Json& obj, const char* key, std::int64_t& out);
void Read(const engine::Json& obj, const char* key, float& out);
void Read(const engine::Json& obj, const char* key, bool& out);
void Read(const engine::Json& obj, const char* key, std::string& out);
void Read(const engine::Json& obj, const char* key, std::vector<std::int32_t>& out);

using protocol::FloatForJson;

} // namespace jsonread
} // namespace economy
