#include "data/Hash.h"

#include "platform/crypto/Utf8.h"

namespace Brenvik::Core {

std::int32_t Hash::RSHash(std::string_view str) {
  // Unsigned arithmetic wraps exactly like the 32-bit two's-complement original.
  std::uint32_t hash = 0;
  std::uint32_t a = 63689;
  constexpr std::uint32_t b = 378551;
  Utf8::ForEachUtf16Unit(str, [&](char16_t unit) {
    hash = hash * a + unit;
    a *= b;
  });
  return static_cast<std::int32_t>(hash & 0x7FFFFFFFu);
}

}  // namespace Brenvik::Core
