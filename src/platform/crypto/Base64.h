#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding), through OpenSSL's libcrypto.

#include <optional>
#include <string>
#include <string_view>

namespace spire::crypto {

std::string Base64Encode(std::string_view bytes);

// Decodes `text`. Blanks (space, tab, CR, LF) are ignored, as most decoders do; anything else
// outside the alphabet, a length that is not a multiple of 4 or misplaced padding gives none.
// The empty text decodes to the empty block.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace spire::crypto
