#pragma once
// Typed reads of answer members for the message classes: each gives nullopt (never throws) when
// the value is absent, null, of the wrong type or out of range, so a message can validate a whole
// answer before it changes anything.

#include "engine/util/Json.h"
#include "net/ClientIdentity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace net::detail {

// The member, or nullptr when `obj` is not an object or the member is absent or null.
const engine::Json* Member(const engine::Json& obj, const char* key);

std::optional<int> AsInt(const engine::Json* v);                 // a JSON integer within int32
std::optional<std::int64_t> AsInt64(const engine::Json* v);      // a JSON integer within int64
std::optional<std::int64_t> AsInt64Text(const engine::Json* v);  // an integer text, or an integer
std::optional<int> TruncToInt(const engine::Json* v);            // any finite number, truncated
std::optional<std::int64_t> TruncToInt64(const engine::Json* v);
std::optional<bool> AsBool(const engine::Json* v);
std::optional<std::string> AsText(const engine::Json* v);
std::optional<std::vector<int>> AsIntList(const engine::Json* v);

} // namespace net::detail

namespace net::detail {

// Request JSON text; text members that are not valid UTF-8 (a nickname, a message) are sent with
// replacement characters rather than failing the send.
std::string Dump(const engine::OrderedJson& j);

// The caller's identity, first in every encrypted body (add-coin, withdrawal), in wire order.
void PutCaller(engine::OrderedJson& j, const ClientIdentity& who, const std::string& appVersion);

} // namespace net::detail
