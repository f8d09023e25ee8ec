#pragma once
// AES-256 in cipher-block-chaining mode with PKCS#7 padding, through OpenSSL's libcrypto.
// Pure functions without logging, so that the build-time table packer can use them too.

#include <optional>
#include <string>
#include <string_view>

namespace spire::crypto {

inline constexpr std::size_t kAesKeyBytes = 32;    // AES-256
inline constexpr std::size_t kAesBlockBytes = 16;  // also the length of the vector

// Enciphers `plain`. `key` must be 32 bytes and `iv` 16 bytes; none otherwise.
std::optional<std::string> AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);

// Deciphers `cipher` and strips the padding. None for a wrong key or vector size, a length that
// is not a whole number of blocks, or bad padding (the usual result of a wrong key).
std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

// Deciphers every whole block of `cipher` without looking at the padding. For salvaging the
// readable start of a damaged file; the caller must judge whether the bytes make sense.
std::optional<std::string> AesCbcDecryptBlocks(std::string_view cipher, std::string_view key,
                                               std::string_view iv);

}  // namespace spire::crypto
