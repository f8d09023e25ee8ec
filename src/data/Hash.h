#pragma once
// String hash used as the key of the data tables' dictionaries.

#include <cstdint>
#include <string_view>

namespace Brenvik::Core {

class Hash {
 public:
  // Robert Sedgwick's RS hash over the UTF-16 code units of `str` (given as UTF-8), in wrapping
  // 32-bit arithmetic, with the sign bit cleared: 0 ... 2^31 - 1. The empty text hashes to 0.
  static std::int32_t RSHash(std::string_view str);
};

}  // namespace Brenvik::Core
