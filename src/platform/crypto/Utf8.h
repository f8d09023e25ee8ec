#pragma once
// Small UTF-8 helpers for texts read from data files. Invalid byte sequences are read as U+FFFD,
// one per maximal invalid subpart, the way common decoders do.

#include <cstdint>
#include <string>
#include <string_view>

namespace Brenvik::Core::Utf8 {

// Decodes the code point at `pos` and advances `pos` past it. `pos` must be < text.size().
char32_t Next(std::string_view text, std::size_t& pos);

// True when `text` is well-formed UTF-8.
bool IsValid(std::string_view text);

// `text` with every invalid sequence replaced by U+FFFD; `text` itself when already valid.
std::string Sanitize(std::string_view text);

// Calls f(unit) for each UTF-16 code unit of `text` (surrogate pairs above U+FFFF).
template <class F>
void ForEachUtf16Unit(std::string_view text, F&& f) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      f(static_cast<char16_t>(byte));
      ++pos;
      continue;
    }
    char32_t cp = Next(text, pos);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      f(static_cast<char16_t>(0xD800 + (cp >> 10)));
      f(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      f(static_cast<char16_t>(cp));
    }
  }
}

void Append(std::string& out, char32_t cp);  // UTF-8 encoding of one code point

}  // namespace Brenvik::Core::Utf8
