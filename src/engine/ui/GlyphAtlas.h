#pragma once
// Rasterised glyphs packed into shared textures (white with the glyph's coverage as alpha), so
// that texts draw in few batches. Pages are 1024 × 1024; when eight are full everything is
// dropped and rebuilt from the texts drawn next.

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace spire {

struct AtlasGlyph {
  std::shared_ptr<Texture> page;  // null for glyphs without ink (spaces)
  Vector2 uvMin, uvMax;           // bottom-left and top-right of the bitmap
  int width = 0, height = 0;      // pixels
  int left = 0, top = 0;          // from the pen on the baseline (top is above it)
};

class GlyphAtlas {
 public:
  static GlyphAtlas& Instance();

  // The glyph at a pixel size; rasterised and packed on first use. Null when the font has
  // nothing for it.
  const AtlasGlyph* Get(Font& font, char32_t c, int pixelSize, FontStyle style);
  void Clear();
  int PageCount() const { return static_cast<int>(pages_.size()); }
  int Generation() const { return generation_; }  // changes on every Clear

 private:
  bool Pack(int w, int h, int& x, int& y);

  std::vector<std::shared_ptr<Texture>> pages_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
  int generation_ = 0;
};

}  // namespace spire
