#pragma once
// Keyed signatures the server checks: HMAC-SHA256 as lowercase hex, a comparison that takes the same
// time wherever the texts differ, and the unpadded URL-safe Base64 of the identity tokens.
// OpenSSL libcrypto only.

#include <optional>
#include <string>
#include <string_view>

namespace popgrove::server {

std::string hmacSha256Hex(std::string_view key, std::string_view message);
// True when a and b are equal; the time depends on the lengths only.
bool sameSecret(std::string_view a, std::string_view b);
// RFC 4648 section 5 alphabet, padding optional; nullopt for any other character.
std::optional<std::string> base64UrlDecode(std::string_view text);
std::string base64UrlEncode(std::string_view bytes);

} // namespace popgrove::server
