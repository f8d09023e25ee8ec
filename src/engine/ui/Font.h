#pragma once
// A TrueType font (SDL2_ttf), loaded by path ("Fonts/wqy-microhei" → .ttc/.ttf/.otf). Sizes
// are pixels of the em at 72 dpi, so metrics at size N are in units of N-pixel text; the
// toolkit measures at the canvas size and rasterises at the screen size. Works headless (no
// video device needed).

#include "engine/core/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf names its font type so

namespace spire {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct GlyphMetrics {
  int minX = 0, maxX = 0;  // ink extent from the pen, pixels
  int minY = 0, maxY = 0;  // ink extent from the baseline (up is positive)
  int advance = 0;         // pen advance, pixels
};

// A glyph's coverage: width × height alpha bytes, rows from the top. `left` and `top` place the
// top-left pixel relative to the pen on the baseline (top is the distance above the baseline).
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<std::uint8_t> alpha;
};

class Font : public Resource {
 public:
  ~Font() override;

  // The bundled font ("Fonts/wqy-microhei"; falls back to the system copy, logged). Null when
  // neither can be opened (logged once).
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> Open(const std::string& file);  // null (logged) on failure

  const GlyphMetrics& Glyph(char32_t c, int size, FontStyle style);
  bool HasGlyph(char32_t c);
  int Ascent(int size);    // pixels above the baseline
  int Descent(int size);   // pixels below the baseline (positive)
  int LineSkip(int size);  // baseline-to-baseline distance
  int Kerning(char32_t previous, char32_t c, int size, FontStyle style);
  bool Rasterize(char32_t c, int size, FontStyle style, GlyphBitmap& out);

  int Serial() const { return serial_; }  // unique per opened font, for glyph caches
  const std::string& File() const { return file_; }

  static void RegisterLoader();

 private:
  _TTF_Font* At(int size, FontStyle style);

  std::string file_;
  int serial_ = 0;
  std::unordered_map<int, _TTF_Font*> faces_;                // by size * 4 + style
  std::unordered_map<std::uint64_t, GlyphMetrics> metrics_;  // by face key << 32 | code
};

}  // namespace spire
