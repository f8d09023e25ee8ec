/*
 * Converts UTF-8 text with inline tags into positioned glyphs. LayoutText decodes the string and,
 * for best fit, searches for a size by running LayoutAtSize repeatedly. LayoutAtSize has Parse
 * strip the tags into a flat list of styled characters, cuts that list into lines, measures them,
 * drops those that overflow when truncating, and finally places the glyphs from the top down.
 * Lines are index ranges into the styled list, while each glyph's source index refers to the
 * decoded text with its tags.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace spire {
namespace {

struct StyledChar {
  char32_t c;
  int size;
  FontStyle style;
  Color color;
  bool tagged;
  int source;
};

struct NamedColor {
  const char* name;
  const char* hex;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", "#00ffff"},    {"black", "#000000"},    {"blue", "#0000ff"},      {"brown", "#a52a2a"},
    {"cyan", "#00ffff"},    {"darkblue", "#0000a0"}, {"fuchsia", "#ff00ff"},   {"green", "#008000"},
    {"grey", "#808080"},    {"gray", "#808080"},     {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
    {"magenta", "#ff00ff"}, {"maroon", "#800000"},   {"navy", "#000080"},      {"olive", "#808000"},
    {"orange", "#ffa500"},  {"purple", "#800080"},   {"red", "#ff0000"},       {"silver", "#c0c0c0"},
    {"teal", "#008080"},    {"white", "#ffffff"},    {"yellow", "#ffff00"},
};

// Accepts a value in matching single or double quotes, a # code, or a name in any letter case;
// names are lowered because the table is in lower case.
bool ParseColorValue(std::string v, Color& out) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') return Color::FromHex(v.c_str(), out);
  std::transform(v.begin(), v.end(), v.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  for (const auto& n : kNamedColors)
    if (v == n.name) return Color::FromHex(n.hex, out);
  return false;
}

// Open tags at the current position. Colours and sizes are stacks, so a closing tag brings back
// the enclosing value; bold and italic only need a nesting depth.
struct TagState {
  std::vector<Color> colors;
  std::vector<int> sizes;
  int bold = 0, italic = 0;
};

// Applies one tag's text (between < and >); false when it is not a tag we know.
bool ApplyTag(const std::u32string& tag32, TagState& st) {
  std::string tag;
  for (char32_t c : tag32) {
    // Each path that returns false leaves the state untouched, since the caller then shows the tag
    // as plain text.
    if (c > 0x7f) return false;
    tag.push_back(static_cast<char>(c));
  }
  if (tag == "b") return ++st.bold, true;
  if (tag == "i") return ++st.italic, true;
  if (tag == "/b") return st.bold = std::max(0, st.bold - 1), true;
  if (tag == "/i") return st.italic = std::max(0, st.italic - 1), true;
  // A closing tag with nothing open changes nothing but is still consumed, so it does not appear
  // in the text.
  if (tag == "/color") {
    if (!st.colors.empty()) st.colors.pop_back();
    return true;
  }
  if (tag == "/size") {
    if (!st.sizes.empty()) st.sizes.pop_back();
    return true;
  }
  if (tag.rfind("color=", 0) == 0) {
    Color c;
    if (!ParseColorValue(tag.substr(6), c)) return false;
    st.colors.push_back(c);
    return true;
  }
  if (tag.rfind("size=", 0) == 0) {
    std::string v = tag.substr(5);
    // Only plain digits pass: "size=-5" and "size=12px" are shown as written. Accepted sizes are
    // held to 1..512, so 0 becomes 1 and 900 becomes 512.
    if (v.empty() || !std::all_of(v.begin(), v.end(), [](unsigned char ch) { return std::isdigit(ch); }))
      return false;
    st.sizes.push_back(std::clamp(std::atoi(v.c_str()), 1, 512));
    return true;
  }
  return false;
}

FontStyle Combine(FontStyle base, bool bold, bool italic) {
  bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
  bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
  if (b && i) return FontStyle::BoldAndItalic;
  if (b) return FontStyle::Bold;
  if (i) return FontStyle::Italic;
  return FontStyle::Normal;
}

std::vector<StyledChar> Parse(const std::u32string& s, const TextSettings& set, int baseSize) {
  std::vector<StyledChar> out;
  out.reserve(s.size());
  TagState st;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (set.richText && s[i] == U'<') {
      // On failure only the '<' is emitted and scanning resumes right after it. In "<x<b>" the
      // first try reads "x<b" and fails, yet the <b> that follows is still recognised.
      std::size_t close = s.find(U'>', i + 1);
      if (close != std::u32string::npos && ApplyTag(s.substr(i + 1, close - i - 1), st)) {
        i = close;
        continue;
      }
    }
    // Dropping carriage returns makes CR LF count as one line break.
    if (s[i] == U'\r') continue;
    Color c = set.color;
    if (!st.colors.empty()) {
      c = st.colors.back();
      c.a *= set.color.a;
    }
    out.push_back({s[i], st.sizes.empty() ? baseSize : st.sizes.back(),
                   Combine(set.fontStyle, st.bold > 0, st.italic > 0), c, !st.colors.empty(),
                   static_cast<int>(i)});
  }
  return out;
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line, and openers that must not end one.
bool NoBreakBefore(char32_t c) {
  static const std::u32string kClosers = U"，。、；：！？）》」』】〕〉”’…·,.;:!?)]}%";
  return kClosers.find(c) != std::u32string::npos;
}
bool NoBreakAfter(char32_t c) {
  static const std::u32string kOpeners = U"（《「『【〔〈“‘([{";
  return kOpeners.find(c) != std::u32string::npos;
}

// Needs k >= 1. The punctuation rules win over both spaces and CJK characters. After a run of
// spaces the break falls before the next word, so the spaces stay on the old line.
bool CanBreakBefore(const std::vector<StyledChar>& chars, std::size_t k) {
  char32_t prev = chars[k - 1].c, c = chars[k].c;
  if (NoBreakBefore(c) || NoBreakAfter(prev)) return false;
  if (prev == U' ' && c != U' ') return true;
  return IsCjk(c) || IsCjk(prev);
}

// Covers the characters from begin up to but not including end.
struct Line {
  std::size_t begin, end;
  float width = 0;
  float ascent = 0, skip = 0;
};

class Measurer {
 public:
  Measurer(Font& font) : font_(font) {}
  // Kerning applies only to a neighbour on the same line with the same size and style, so an
  // advance depends on where the line starts. A tab is a fixed four spaces wide, not a tab stop.
  float Advance(const std::vector<StyledChar>& chars, std::size_t k, std::size_t lineStart) {
    const StyledChar& ch = chars[k];
    if (ch.c == U'\t') return 4.0f * static_cast<float>(font_.Glyph(U' ', ch.size, ch.style).advance);
    float a = static_cast<float>(font_.Glyph(ch.c, ch.size, ch.style).advance);
    if (k > lineStart) {
      const StyledChar& p = chars[k - 1];
      if (p.size == ch.size && p.style == ch.style)
        a += static_cast<float>(font_.Kerning(p.c, ch.c, ch.size, ch.style));
    }
    return a;
  }
  float Width(const std::vector<StyledChar>& chars, std::size_t begin, std::size_t end) {
    // Trailing spaces do not count.
    while (end > begin && chars[end - 1].c == U' ') --end;
    float w = 0;
    for (std::size_t k = begin; k < end; ++k) w += Advance(chars, k, begin);
    return w;
  }

 private:
  Font& font_;
};

// set.font must not be null; LayoutText checks it. `size` is the base size, which <size> tags
// override.
TextLayoutResult LayoutAtSize(const std::u32string& text, const TextSettings& set, Rect rect, int size) {
  TextLayoutResult result;
  result.fontSize = size;
  Font& font = *set.font;
  std::vector<StyledChar> chars = Parse(text, set, size);
  Measurer m(font);

  std::vector<Line> lines;
  std::size_t lineStart = 0;
  std::ptrdiff_t lastBreak = -1;
  float x = 0;
  for (std::size_t k = 0; k < chars.size(); ++k) {
    char32_t c = chars[k].c;
    if (c == U'\n') {
      lines.push_back({lineStart, k});
      lineStart = k + 1;
      lastBreak = -1;
      x = 0;
      continue;
    }
    if (k > lineStart && CanBreakBefore(chars, k)) lastBreak = static_cast<std::ptrdiff_t>(k);
    float adv = m.Advance(chars, k, lineStart);
    // Requiring k > lineStart leaves at least one character on each wrapped line, so a very narrow
    // rectangle cannot stall the loop. Spaces never trigger a wrap; they hang past the edge.
    if (set.wrap && k > lineStart && c != U' ' && x + adv > rect.width + 0.01f) {
      // Breaks at the last allowed position, or in mid-word if there is none. With advances of 10
      // and a width of 45, "aa bb" overflows at the second b, and the new line starts at the first
      // b.
      std::size_t end =
          lastBreak > static_cast<std::ptrdiff_t>(lineStart) ? static_cast<std::size_t>(lastBreak) : k;
      lines.push_back({lineStart, end});
      lineStart = end;
      lastBreak = -1;
      x = 0;
      // Characters carried over are measured again because the first one no longer kerns with its
      // predecessor.
      for (std::size_t j = lineStart; j < k; ++j) x += m.Advance(chars, j, lineStart);
      adv = m.Advance(chars, k, lineStart);
    }
    x += adv;
  }
  // Runs even for empty text, so there is at least one line, and a trailing newline adds an empty
  // one.
  lines.push_back({lineStart, chars.size()});

  // Line metrics: the largest character of the line decides.
  for (Line& line : lines) {
    line.width = m.Width(chars, line.begin, line.end);
    // An empty line has no characters to measure and takes the base size.
    int biggest = size;
    if (line.end > line.begin) {
      biggest = 0;
      for (std::size_t k = line.begin; k < line.end; ++k) biggest = std::max(biggest, chars[k].size);
    }
    line.ascent = static_cast<float>(font.Ascent(biggest));
    line.skip = static_cast<float>(font.LineSkip(biggest));
  }
  auto lineHeight = [&](std::size_t i) { return i == 0 ? lines[i].skip : lines[i].skip * set.lineSpacing; };

  std::size_t visible = lines.size();
  if (set.truncate) {
    float h = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      h += lineHeight(i);
      // With line heights of 16 and a rectangle 40 high, the third line reaches 48 and is dropped.
      // The first stays whatever its height.
      if (i > 0 && h > rect.height + 0.5f) {
        visible = i;
        break;
      }
    }
  }
  float height = 0, width = 0;
  for (std::size_t i = 0; i < visible; ++i) {
    height += lineHeight(i);
    width = std::max(width, lines[i].width);
  }
  result.lineCount = static_cast<int>(visible);
  result.width = width;
  result.height = height;

  // Relies on TextAnchor being numbered row by row, three to a row: value 5 gives column 2 (right)
  // and row 1 (middle).
  const int column = static_cast<int>(set.alignment) % 3;
  const int row = static_cast<int>(set.alignment) / 3;
  float top = rect.YMax();
  if (row == 1)
    top = rect.Center().y + height * 0.5f;
  else if (row == 2)
    top = rect.YMin() + height;

  float lineTop = top;
  for (std::size_t i = 0; i < visible; ++i) {
    const Line& line = lines[i];
    // Extra line spacing goes above the line's own height.
    float baseline = lineTop - (lineHeight(i) - line.skip) - line.ascent;
    // With skip 20, ascent 15 and spacing 1.5, a second line has its baseline 25 below lineTop,
    // and lineTop then drops by 30.
    lineTop -= lineHeight(i);
    float penX = rect.XMin();
    if (column == 1)
      penX = rect.Center().x - line.width * 0.5f;
    else if (column == 2)
      penX = rect.XMax() - line.width;
    for (std::size_t k = line.begin; k < line.end; ++k) {
      const StyledChar& ch = chars[k];
      // Measured from the same line start as the width, so pen positions agree with the alignment.
      // Spaces and tabs move the pen without producing a glyph.
      float adv = m.Advance(chars, k, line.begin);
      if (ch.c != U' ' && ch.c != U'\t')
        result.glyphs.push_back({ch.c, ch.size, ch.style, {penX, baseline}, ch.color, ch.tagged, ch.source});
      penX += adv;
    }
  }
  return result;
}

// With wrapping on, only the height is tested, so a size that splits a long word still counts as
// fitting.
bool Fits(const TextLayoutResult& r, const TextSettings& set, Rect rect) {
  return r.height <= rect.height + 0.5f && (set.wrap || r.width <= rect.width + 0.5f);
}

}  // namespace

std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    // Number of continuation bytes announced by the lead byte, or -1 if it cannot start a
    // sequence. For C3 A9, n is 1, the lead contributes 3, and (3 << 6) | 0x29 gives U+00E9.
    const int n = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    bool ok = n > 0 && i + static_cast<std::size_t>(n) < s.size();
    char32_t c = n > 0 ? (b & (0x3F >> n)) : 0;
    for (int k = 1; ok && k <= n; ++k) {
      const unsigned char cb = static_cast<unsigned char>(s[i + k]);
      ok = (cb & 0xC0) == 0x80;
      c = (c << 6) | (cb & 0x3F);
    }
    // Skips a single byte, so a valid character right after a broken sequence is still decoded.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(n) + 1;
  }
  return out;
}

TextLayoutResult LayoutText(const std::string& utf8, const TextSettings& set, Rect rect) {
  if (!set.font) return {};
  const std::u32string text = DecodeUtf8(utf8);
  if (!set.bestFit) return LayoutAtSize(text, set, rect, std::max(1, set.fontSize));
  // The largest size at which every line fits (layout height grows with the size).
  TextSettings probe = set;
  // A truncated layout reports only the height of its visible lines, which would make oversized
  // text seem to fit.
  probe.truncate = false;
  // If minSize exceeds maxSize, both ends become maxSize: 40 and 10 give just 10.
  int lo = std::max(1, std::min(set.minSize, set.maxSize)), hi = std::max(lo, set.maxSize);
  while (lo < hi) {
    // Rounding up guarantees progress when hi is lo + 1. From 10..40 the first probe is 25,
    // leaving 25..40 if it fits or 10..24 if not.
    int mid = (lo + hi + 1) / 2;
    if (Fits(LayoutAtSize(text, probe, rect, mid), probe, rect))
      lo = mid;
    else
      hi = mid - 1;
  }
  // The smallest size is used even if it does not fit, and the caller's truncate setting applies
  // again here.
  return LayoutAtSize(text, set, rect, lo);
}

}  // namespace spire
