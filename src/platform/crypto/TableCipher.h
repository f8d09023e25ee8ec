#pragma once
// How the data tables are enciphered: AES-256-CBC with PKCS#7 padding, the key text padded on
// the right with spaces to 32 bytes and the vector text padded to 16 bytes. Shared by the game's
// loader and the build-time packer.

#include <optional>
#include <string>
#include <string_view>

namespace spire::crypto {

std::string_view BuildAesKeyText();     // the build setting SPIRE_AES_KEY (or its default)
std::string_view BuildAesVectorText();  // the build setting SPIRE_AES_VECTOR (or its default)

// Key and vector bytes from their texts: padded with spaces, or cut, to 32 and 16 bytes.
std::string TableKeyBytes(std::string_view keyText);
std::string TableVectorBytes(std::string_view vectorText);

std::optional<std::string> EncipherTable(std::string_view plain, std::string_view keyText,
                                         std::string_view vectorText);
std::optional<std::string> DecipherTable(std::string_view data, std::string_view keyText,
                                         std::string_view vectorText);

}  // namespace spire::crypto
