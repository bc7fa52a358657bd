#pragma once
// HMAC-SHA256 for the signed development texts (the desktop identity, the rewarded-video callback)
// and URL-safe Base64 for their payloads. Depends on OpenSSL's libcrypto only; thread-safe.

#include <string>
#include <string_view>

namespace popgrove {

// Lowercase hex of HMAC-SHA256(key, message); 64 characters.
std::string HmacSha256Hex(std::string_view key, std::string_view message);

// Base64 with '-' and '_' for '+' and '/', and no '=' padding.
std::string Base64UrlEncode(std::string_view bytes);

}  // namespace popgrove
