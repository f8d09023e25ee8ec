#pragma once
// Lays out a text in a rectangle: rich-text tags, line breaks, word wrapping (also between
// Chinese characters), alignment, line spacing, vertical truncation and best fit. Positions are
// in canvas units; glyph metrics come from the font at the text's size, so the result does not
// depend on the screen.
//
// Rich text: <color=#RRGGBB[AA]> or <color=name> … </color>, <size=N> … </size>, <b> … </b>,
// <i> … </i>. A tag that is not one of these is shown as written.

#include "engine/core/Vector.h"
#include "engine/render/TextMesh.h"  // TextAnchor, shared with 3D text
#include "engine/ui/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace spire {

struct TextSettings {
  std::shared_ptr<Font> font;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // break lines at the rectangle's width
  bool truncate = false;  // drop lines below the rectangle (the first line always stays)
  bool bestFit = false;   // shrink the size (down to minSize) until the text fits
  int minSize = 10, maxSize = 40;
  Color color = Color::White();

  bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
  char32_t code = 0;
  int size = 0;  // canvas units
  FontStyle style = FontStyle::Normal;
  Vector2 pen;          // baseline origin in the rectangle's space
  Color color;          // the settings' colour, or the colour of a rich-text tag
  bool tagged = false;  // coloured by a tag
  int source = 0;       // index of the character in the text's code points (tags included)
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;  // visible glyphs only
  int lineCount = 0;
  float width = 0;   // widest line
  float height = 0;  // all lines
  int fontSize = 0;  // the size used (best fit may shrink it)
};

// `rect` is the rectangle in its own space (x, y = bottom-left corner).
TextLayoutResult LayoutText(const std::string& utf8, const TextSettings& settings, Rect rect);

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& utf8);

}  // namespace spire
