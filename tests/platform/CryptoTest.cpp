/*
 * Checks AES-CBC, Base64 and the table key helpers against fixed expected values, so that an error
 * made the same way in both directions still shows. Each pair of functions is also run back to
 * front, which covers padding and odd lengths. Bad input is expected to give an empty optional,
 * not an exception or partial text. The tests share no state and can run in any order.
 */
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/TableCipher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace spire::crypto;

// Turns each two hex digits into one byte, so "6bc1" gives 0x6b and 0xc1. An odd last digit is
// dropped, and std::stoi throws if a pair does not start with a number.
std::string FromHex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt): proves the mode and key size, not just a round
// trip through our own code.
TEST(Crypto, AesCbcMatchesTheStandardTestVector) {
  const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
  const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
  const std::string expected = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");

  std::optional<std::string> cipher = AesCbcEncrypt(plain, key, iv);
  ASSERT_TRUE(cipher);
  ASSERT_EQ(cipher->size(), 48u);  // two blocks and a whole block of PKCS#7 padding
  // The published vector has no padding, so only the first 32 bytes are compared; the padding
  // block is covered by the decryption below.
  EXPECT_EQ(cipher->substr(0, 32), expected);
  EXPECT_EQ(AesCbcDecrypt(*cipher, key, iv), plain);
}

TEST(Crypto, DecryptRejectsWrongKeySizesLengthsAndPadding) {
  const std::string key(32, 'k');
  const std::string iv(16, 'v');
  std::string cipher = *AesCbcEncrypt("hello tables", key, iv);
  EXPECT_FALSE(AesCbcDecrypt(cipher, std::string(31, 'k'), iv));
  EXPECT_FALSE(AesCbcDecrypt(cipher, key, std::string(15, 'v')));
  // The 12 byte text pads to one 16 byte block, so 15 bytes is less than a block.
  EXPECT_FALSE(AesCbcDecrypt(cipher.substr(0, 15), key, iv));
  EXPECT_FALSE(AesCbcDecrypt("", key, iv));
  EXPECT_FALSE(AesCbcDecrypt(cipher, std::string(32, 'x'), iv));  // bad padding, almost surely
  EXPECT_EQ(AesCbcDecrypt(cipher, key, iv), "hello tables");
}

TEST(Crypto, TableKeysArePaddedWithSpacesAndCut) {
  // 19 characters take 13 spaces to reach 32 bytes; the vector text below takes 4 after its 12 to
  // reach 16.
  EXPECT_EQ(TableKeyBytes("qwmrtplkvzxbnhgcejo"), "qwmrtplkvzxbnhgcejo             ");
  EXPECT_EQ(TableVectorBytes("pk41rw9mzt5e"), "pk41rw9mzt5e    ");
  EXPECT_EQ(TableKeyBytes(std::string(40, 'a')), std::string(32, 'a'));
  EXPECT_EQ(TableKeyBytes("").size(), 32u);
}

TEST(Crypto, BuildSettingsDefaultToTheDocumentedTexts) {
  // The suite runs with the default settings; a build with its own key checks its own value.
  if (BuildAesKeyText() != "qwmrtplkvzxbnhgcejo") GTEST_SKIP() << "built with SPIRE_AES_KEY set";
  EXPECT_EQ(BuildAesVectorText(), "pk41rw9mzt5e");
}

// The case with zero bytes passes its length of 9, since a plain literal would end at the first
// zero.
TEST(Crypto, Base64FollowsRfc4648) {
  struct Case {
    std::string_view plain, encoded;
  };
  for (Case c :
       {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
        Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"},
        Case{std::string_view("\x01\x03\0\0\0\x07\0\0\0", 9), "AQMAAAAHAAAA"}, Case{"\xff\xfe", "//4="}}) {
    EXPECT_EQ(Base64Encode(c.plain), c.encoded);
    EXPECT_EQ(Base64Decode(c.encoded), std::string(c.plain)) << c.encoded;
  }
}

TEST(Crypto, Base64RejectsMalformedText) {
  for (std::string_view bad :
       {"Zg=", "Z===", "Zm9v!", "=Zm9", "Zm=v", "Zg==Zg==", "A", "AQ=A", "====", "é==="}) {
    EXPECT_FALSE(Base64Decode(bad)) << bad;
  }
  EXPECT_EQ(Base64Decode(" Zm9v\r\nYmFy "), "foobar");  // blanks are ignored
}

}  // namespace
