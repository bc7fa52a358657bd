#pragma once
// AES: the body protection of the add-coin and withdrawal messages, text to text.
// AES-256 in ECB mode with PKCS#7 padding and no IV; the cipher text travels as standard Base64.
// The key is the 32 UTF-8 bytes of a 32-character text. Depends on OpenSSL's libcrypto only.
// Every call is thread-safe and never throws: failures (bad key, bad Base64, bad padding) give nullopt.

#include <optional>
#include <string>
#include <string_view>

namespace popgrove {

class AES {
public:
    // Empty input gives nullopt, as the request layer expects ("absent result").
    static std::optional<std::string> AesEncrypt(std::string_view str, std::string_view key);
    // Base64 decode, decrypt, strip the padding; nullopt when any step fails.
    static std::optional<std::string> AesDecrypt(std::string_view str, std::string_view key);

    static std::string Base64Encode(std::string_view bytes);
    // Strict standard alphabet with '=' padding; whitespace is not accepted.
    static std::optional<std::string> Base64Decode(std::string_view text);

    static constexpr size_t kKeyBytes = 32;
};

}  // namespace popgrove
