/*
 * Looks glyphs up by font, character, size and style; on a miss it rasterises the glyph, packs it
 * into the newest page and copies its alpha there. Pack fills a page in rows from left to right
 * and does not go back to earlier rows or pages. Clear empties pages and table together, so
 * pointers from Get end with it, and a changed Generation tells their holders to ask again.
 */
#include "engine/ui/GlyphAtlas.h"

namespace spire {
namespace {
constexpr int kPageSize = 1024;
constexpr int kMaxPages = 8;
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas& GlyphAtlas::Instance() {
  static GlyphAtlas atlas;
  return atlas;
}

void GlyphAtlas::Clear() {
  pages_.clear();
  glyphs_.clear();
  cursorX_ = cursorY_ = rowHeight_ = 0;
  ++generation_;
}

bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
  if (w + kPadding > kPageSize || h + kPadding > kPageSize) return false;
  if (pages_.empty()) {
    pages_.push_back(Texture::Create(kPageSize, kPageSize, Color(1, 1, 1, 0)));
    cursorX_ = cursorY_ = rowHeight_ = 0;
  }
  // A row is as tall as its tallest glyph. With cursorX_ at 1000, a glyph 30 wide would need 1031
  // and starts a new row.
  if (cursorX_ + w + kPadding > kPageSize) {
    cursorX_ = 0;
    cursorY_ += rowHeight_ + kPadding;
    rowHeight_ = 0;
  }
  if (cursorY_ + h + kPadding > kPageSize) {
    if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
    pages_.push_back(Texture::Create(kPageSize, kPageSize, Color(1, 1, 1, 0)));
    cursorX_ = cursorY_ = rowHeight_ = 0;
  }
  x = cursorX_ + kPadding;
  y = cursorY_ + kPadding;
  cursorX_ += w + kPadding;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

const AtlasGlyph* GlyphAtlas::Get(Font& font, char32_t c, int pixelSize, FontStyle style) {
  // The code point takes bits 0 to 31, the style 32 and 33, the size 34 to 43, the serial the bits
  // from 44 up. The mask keeps the size out of the serial.
  const std::uint64_t key = (static_cast<std::uint64_t>(font.Serial()) << 44) |
                            (static_cast<std::uint64_t>(pixelSize & 0x3FF) << 34) |
                            (static_cast<std::uint64_t>(style) << 32) | c;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  GlyphBitmap bmp;
  if (!font.Rasterize(c, pixelSize, style, bmp)) return nullptr;
  AtlasGlyph g;
  g.width = bmp.width;
  g.height = bmp.height;
  g.left = bmp.left;
  g.top = bmp.top;
  if (bmp.width > 0 && bmp.height > 0) {
    int x = 0, y = 0;
    if (!Pack(bmp.width, bmp.height, x, y)) {
      // Full: start over; texts drawn later in this frame refill the new pages.
      Clear();
      if (!Pack(bmp.width, bmp.height, x, y)) return nullptr;
    }
    g.page = pages_.back();
    for (int row = 0; row < bmp.height; ++row)
      for (int col = 0; col < bmp.width; ++col)
        g.page->SetPixel(x + col, y + row,
                         Color(1, 1, 1, bmp.alpha[static_cast<std::size_t>(row) * bmp.width + col] / 255.0f));
    const float s = 1.0f / kPageSize;
    // v runs down the page, so the bottom-left corner has the larger v: a 10 × 12 bitmap at (1, 1)
    // spans v from 13/1024 up to 1/1024.
    g.uvMin = {x * s, (y + bmp.height) * s};
    g.uvMax = {(x + bmp.width) * s, y * s};
  }
  return &glyphs_.emplace(key, g).first->second;
}

}  // namespace spire
