/*
 * Measures and draws text through SDL_ttf with fonts opened on demand. Measure and Render both ask
 * FontAt for a font; it starts the library, gets the file from FontPath and keeps one open font
 * per pixel size in a single shared static. A failure is remembered there too, after which Measure
 * estimates sizes and Render returns null.
 */
#include "engine/render/TextRasterizer.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Resources.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace spire::TextRasterizer {
namespace {

constexpr const char* kSystemFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
};

struct Fonts {
  bool initialised = false, failed = false;
  std::string path;
  std::map<int, TTF_Font*> bySize;
  // The fonts have to be closed while the library is still running, so TTF_Quit comes last, and
  // only if TTF_Init succeeded.
  ~Fonts() {
    for (auto& [size, font] : bySize) TTF_CloseFont(font);
    if (initialised) TTF_Quit();
  }
};

Fonts& F() {
  static Fonts fonts;
  return fonts;
}

// After one failure each later call returns null at once, even for a size already open, so the
// error is not logged every frame. The cache owns the returned font; callers must not close it.
TTF_Font* FontAt(int pixelSize) {
  auto& f = F();
  if (f.failed) return nullptr;
  if (!f.initialised) {
    if (TTF_Init() != 0) {
      Log::Error("text: the font library failed to start ({})", TTF_GetError());
      f.failed = true;
      return nullptr;
    }
    f.initialised = true;
  }
  if (FontPath().empty()) {
    f.failed = true;
    return nullptr;
  }
  // Clamping before the lookup lets sizes 2 and 4 share one cache entry.
  pixelSize = std::clamp(pixelSize, 4, 512);
  if (auto it = f.bySize.find(pixelSize); it != f.bySize.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(f.path.c_str(), pixelSize);
  if (!font) {
    Log::Error("text: cannot open the font {} ({})", f.path, TTF_GetError());
    f.failed = true;
    return nullptr;
  }
  f.bySize[pixelSize] = font;
  return font;
}

}  // namespace

const std::string& FontPath() {
  static bool searched = false;
  auto& f = F();
  if (!searched) {
    // Set before searching, so a search that finds nothing is not repeated either.
    searched = true;
    f.path = Resources::Resolve("Fonts/Default", {".ttf", ".ttc", ".otf"});
    std::error_code ec;
    for (const char* p : kSystemFonts) {
      if (!f.path.empty()) break;
      // The error_code form reports a missing path as false instead of throwing.
      if (std::filesystem::is_regular_file(p, ec)) f.path = p;
    }
    if (f.path.empty()) Log::Error("text: no font found (install fonts-wqy-microhei or add Fonts/Default)");
  }
  return f.path;
}

Vector2 Measure(const std::string& text, int pixelSize) {
  if (text.empty()) return {};
  TTF_Font* font = FontAt(pixelSize);
  std::istringstream lines(text);
  std::string line;
  int count = 0, width = 0;
  while (std::getline(lines, line)) {
    ++count;
    int w = 0, h = 0;
    // An empty line adds no width but has already been counted for the height. Without a font,
    // "abcd" at 32 pixels is taken as 4 * 32 / 2 = 64 wide.
    if (font && !line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
      width = std::max(width, w);
    else if (!font)
      width = std::max(width, static_cast<int>(line.size()) * pixelSize / 2);  // a guess
  }
  // getline yields nothing after a final '\n', so that last empty line is added here: "a\n" counts
  // as 2 lines.
  if (!text.empty() && text.back() == '\n') ++count;
  int lineHeight = font ? TTF_FontLineSkip(font) : pixelSize;
  return {static_cast<float>(width), static_cast<float>(std::max(1, count) * lineHeight)};
}

std::shared_ptr<Texture> Render(const std::string& text, int pixelSize, TextAlignment alignment) {
  if (text.empty()) return nullptr;
  TTF_Font* font = FontAt(pixelSize);
  if (!font) return nullptr;
  // The cast relies on TextAlignment having the same values as SDL_ttf's left, centre and right.
  // The setting stays on the cached font, so it is made before each drawing.
  TTF_SetFontWrappedAlign(font, static_cast<int>(alignment));
  // A wrap width of 0 breaks lines only at '\n', which matches how Measure splits them.
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!glyphs) {
    // A line of only spaces renders to nothing; that is not an error worth a log line.
    return nullptr;
  }
  // RGBA32 means bytes in the order R, G, B, A on either endianness, the layout Texture stores.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(glyphs);
  if (!rgba) return nullptr;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // A surface row may be padded, with pitch larger than w * 4, so rows are copied one by one to
    // leave the padding out.
    const auto* row =
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    std::copy(row, row + static_cast<std::size_t>(rgba->w) * 4,
              pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  }
  SDL_UnlockSurface(rgba);
  auto tex = std::make_shared<Texture>();
  tex->SetPixels(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  return tex;
}

}  // namespace spire::TextRasterizer
