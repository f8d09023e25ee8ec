/*
 * Opens font files through SDL_ttf and answers metric, kerning and bitmap queries for single
 * glyphs. Queries reach the library through At, which opens one face per size and style on first
 * use and keeps it until the Font is destroyed. Glyph adds a second cache for metrics, and
 * Rasterize uses both to cut a rendered glyph down to its ink. Failed lookups are cached too, as a
 * null face or zero metrics, so they are not tried again.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

namespace spire {
namespace {

constexpr const char* kBundledFont = "Fonts/wqy-microhei";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kMaxSize = 512;

// TTF_Init counts its calls, so it runs only while the count is zero and further fonts leave the
// count alone.
bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    Log::Error("font: SDL_ttf cannot start: {}", TTF_GetError());
    return false;
  }
  return true;
}

int StyleBits(FontStyle style) {
  int bits = TTF_STYLE_NORMAL;
  if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) bits |= TTF_STYLE_BOLD;
  if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) bits |= TTF_STYLE_ITALIC;
  return bits;
}

// Starts at 1, so 0 marks a Font that Open did not fill. Numbers are not handed out again, which
// keeps a new font from matching the atlas glyphs of a destroyed one.
int gNextSerial = 1;

}  // namespace

Font::~Font() {
  // Once SDL_ttf has shut down, closing a face would touch a freed library, so the faces are left
  // alone then.
  if (!TTF_WasInit()) return;
  for (auto& [key, face] : faces_)
    if (face) TTF_CloseFont(face);
}

std::shared_ptr<Font> Font::Open(const std::string& file) {
  if (!EnsureTtf()) return nullptr;
  // Open once to check the file; faces of other sizes open on demand.
  TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), 16, 0);
  if (!probe) {
    Log::Error("font: cannot open {}: {}", file, TTF_GetError());
    return nullptr;
  }
  auto f = std::make_shared<Font>();
  f->file_ = file;
  f->serial_ = gNextSerial++;
  // 64 is the key At computes for size 16, Normal, so the probe becomes the first cached face and
  // is closed with the rest.
  f->faces_[16 * 4] = probe;
  return f;
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font;
  static bool tried = false;
  if (font || tried) return font;
  // Set before loading, so a failed search is neither repeated nor logged again; later calls
  // return null.
  tried = true;
  if (!Resources::Resolve(kBundledFont, {".ttc", ".ttf", ".otf"}).empty()) {
    font = Resources::Load<Font>(kBundledFont);
  } else {
    Log::Warning("font: the bundled font {}.ttc is missing from {}; using {}", kBundledFont,
                 Resources::Root(), kSystemFont);
    font = Open(kSystemFont);
  }
  if (!font) Log::Error("font: no font available; texts are neither measured nor drawn");
  return font;
}

_TTF_Font* Font::At(int size, FontStyle style) {
  size = Mathf::Clamp(size, 1, kMaxSize);
  // The style is 0 to 3 and fits below size * 4: size 16 Bold gives 65, size 17 Normal gives 68.
  const int key = size * 4 + static_cast<int>(style);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  TTF_Font* face = TTF_OpenFontIndex(file_.c_str(), size, 0);
  if (!face) {
    Log::Error("font: cannot open {} at size {}: {}", file_, size, TTF_GetError());
  } else {
    TTF_SetFontStyle(face, StyleBits(style));
  }
  // A null face is stored as well, so a size that cannot open is logged once.
  faces_[key] = face;
  return face;
}

const GlyphMetrics& Font::Glyph(char32_t c, int size, FontStyle style) {
  size = Mathf::Clamp(size, 1, kMaxSize);
  const std::uint64_t key = (static_cast<std::uint64_t>(size * 4 + static_cast<int>(style)) << 32) | c;
  auto it = metrics_.find(key);
  if (it != metrics_.end()) return it->second;
  GlyphMetrics m;
  if (TTF_Font* face = At(size, style)) {
    if (TTF_GlyphMetrics32(face, c, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) != 0) m = {};
  }
  // The returned reference survives later insertions, since an unordered_map does not move its
  // elements when it grows.
  return metrics_.emplace(key, m).first->second;
}

bool Font::HasGlyph(char32_t c) {
  TTF_Font* face = At(16, FontStyle::Normal);
  return face && TTF_GlyphIsProvided32(face, c) != 0;
}

int Font::Ascent(int size) {
  TTF_Font* face = At(size, FontStyle::Normal);
  return face ? TTF_FontAscent(face) : 0;
}

int Font::Descent(int size) {
  TTF_Font* face = At(size, FontStyle::Normal);
  // SDL_ttf gives the descent as a negative height: -4 becomes 4.
  return face ? -TTF_FontDescent(face) : 0;
}

int Font::LineSkip(int size) {
  TTF_Font* face = At(size, FontStyle::Normal);
  return face ? TTF_FontLineSkip(face) : 0;
}

int Font::Kerning(char32_t previous, char32_t c, int size, FontStyle style) {
  TTF_Font* face = At(size, style);
  return face ? TTF_GetFontKerningSizeGlyphs32(face, previous, c) : 0;
}

bool Font::Rasterize(char32_t c, int size, FontStyle style, GlyphBitmap& out) {
  out = {};
  TTF_Font* face = At(size, style);
  if (!face) return false;
  SDL_Surface* surface = TTF_RenderGlyph32_Blended(face, c, SDL_Color{255, 255, 255, 255});
  if (!surface) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return false;
  // The surface holds one line of text: the pen starts at x = -min(0, minX), the baseline lies
  // `ascent` rows below the top. Keep only the inked part.
  const GlyphMetrics& m = Glyph(c, size, style);
  // With minX = -2 the pen sits at column 2, so ink starting in column 0 gets left = -2. With an
  // ascent of 14, ink starting in row 3 gets top = 11.
  const int penX = std::max(0, -m.minX);
  const int ascent = TTF_FontAscent(face);
  // The bounds start inside out, so a glyph without ink, such as a space, fails the test below and
  // returns true with an empty bitmap.
  int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
  auto alphaAt = [&](int x, int y) {
    const auto* row =
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    // RGBA32 fixes the byte order in memory, so alpha is the fourth byte on every platform.
    return row[x * 4 + 3];
  };
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 >= x0 && y1 >= y0) {
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    out.left = x0 - penX;
    out.top = ascent - y0;
    out.alpha.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        out.alpha[static_cast<std::size_t>(y) * out.width + x] = alphaAt(x0 + x, y0 + y);
  }
  SDL_FreeSurface(rgba);
  return true;
}

void Font::RegisterLoader() {
  Resources::RegisterLoader<Font>(
      {".ttc", ".ttf", ".otf"},
      [](const std::string& full) -> std::shared_ptr<Resource> { return Open(full); });
}

}  // namespace spire
