// The request layer's AES: block sizes, round trips (UTF-8 included) and refusals of damaged input.
#include "engine/crypto/AES.h"

#include <gtest/gtest.h>

using popgrove::AES;

namespace {
const std::string kKey = "e4c07b19f25ad863b1e0f74c29d5a6b8";
}

TEST(Aes, CipherTextLengthFollowsBlocks) {
    EXPECT_EQ(AES::AesEncrypt("a", kKey)->size(), 24u);
    EXPECT_EQ(AES::AesEncrypt(std::string(15, 'x'), kKey)->size(), 24u);
    EXPECT_EQ(AES::AesEncrypt(std::string(16, 'x'), kKey)->size(), 44u);
    EXPECT_EQ(AES::AesEncrypt("红包", kKey)->size(), 24u); // 6 UTF-8 bytes
    EXPECT_FALSE(AES::AesEncrypt("", kKey));
}

TEST(Aes, RoundTripsAndIsDeterministic) {
    for (std::string s :
         {std::string("{\"uid\":\"1\",\"type\":9}"), std::string(1000, 'z'), std::string("仅差元即可提现")}) {
        auto c = AES::AesEncrypt(s, kKey);
        ASSERT_TRUE(c);
        EXPECT_EQ(*AES::AesEncrypt(s, kKey), *c); // ECB: equal texts give equal bodies
        EXPECT_EQ(*AES::AesDecrypt(*c, kKey), s);
    }
}

TEST(Aes, KnownVector) {
    // AES-256-ECB of "hello" (PKCS#7) under the example key, as the openssl command line gives it.
    EXPECT_EQ(*AES::AesEncrypt("hello", kKey), "hW9vibX2xuklIjsrlgl36w==");
    EXPECT_EQ(*AES::AesDecrypt("hW9vibX2xuklIjsrlgl36w==", kKey), "hello");
    EXPECT_EQ(AES::Base64Encode("hello"), "aGVsbG8=");
    EXPECT_EQ(*AES::Base64Decode("aGVsbG8="), "hello");
    EXPECT_EQ(*AES::Base64Decode("aGVsbA=="), "hell");
    EXPECT_EQ(*AES::Base64Decode("aGVs"), "hel");
}

TEST(Aes, RefusesDamagedInput) {
    auto c = *AES::AesEncrypt("some body text", kKey);
    EXPECT_FALSE(AES::AesDecrypt("not base64!", kKey));
    EXPECT_FALSE(AES::AesDecrypt(c.substr(0, c.size() - 4), kKey));       // truncated
    EXPECT_FALSE(AES::AesDecrypt(c, "f4c07b19f25ad863b1e0f74c29d5a6b8")); // wrong key: bad padding
    EXPECT_FALSE(AES::AesDecrypt(c, "short"));
    EXPECT_FALSE(AES::AesDecrypt("", kKey));
    EXPECT_FALSE(AES::Base64Decode("ab=c"));
    EXPECT_FALSE(AES::Base64Decode("abc"));
}
