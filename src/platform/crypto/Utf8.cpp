/*
 * Reads and writes UTF-8 one code point at a time on raw bytes. Next is the decoder the rest
 * builds on: IsValid runs it over the text looking for replacements, and Sanitize passes its
 * results to Append to encode the text anew. The caller's position is the only state, and a call
 * to Next moves it by at least one byte, so these loops end.
 */
#include "platform/crypto/Utf8.h"

namespace Brenvik::Core::Utf8 {

char32_t Next(std::string_view text, std::size_t& pos) {
  constexpr char32_t kReplacement = 0xFFFD;
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = at(pos++);
  if (lead < 0x80) return lead;

  int extra = 0;
  char32_t cp = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // 0xC0 and 0xC1 could only start two-byte forms of ASCII, so they get the replacement below, as
  // do stray continuation bytes and 0xF5 upwards.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;  // no overlong forms
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07;
    // A smaller second byte would give a value under U+10000, which three bytes already cover.
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return kReplacement;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size()) return kReplacement;
    unsigned char c = at(pos);
    unsigned char min = i == 0 ? lo : 0x80;
    unsigned char max = i == 0 ? hi : 0xBF;
    if (c < min || c > max) return kReplacement;  // the bad byte starts the next sequence
    // Each step adds six bits: 0xE2 0x82 0xAC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
    ++pos;
  }
  return cp;
}

bool IsValid(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    std::size_t start = pos;
    char32_t cp = Next(text, pos);
    // A real U+FFFD in the text is three bytes; a replacement for bad input is shorter or has
    // another lead byte.
    if (cp == 0xFFFD && !(pos - start == 3 && static_cast<unsigned char>(text[start]) == 0xEF)) {
      return false;
    }
  }
  return true;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Sanitize(std::string_view text) {
  if (IsValid(text)) return std::string(text);
  std::string out;
  // A replacement takes three bytes and may stand for a single bad one, so the result can outgrow
  // this estimate.
  out.reserve(text.size() + 8);
  std::size_t pos = 0;
  while (pos < text.size()) Append(out, Next(text, pos));
  return out;
}

}  // namespace Brenvik::Core::Utf8
