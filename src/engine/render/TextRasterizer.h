#pragma once
// Turns UTF-8 text into pictures with SDL_ttf, for 3D text (and anything else that needs a
// line of glyphs as a texture). The font is "Fonts/Default" (.ttf, .ttc or .otf) from the
// assets when present, else the system's WenQuanYi Micro Hei, which covers Latin and Chinese.
// Works without a window or GL.

#include "engine/core/Vector.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace spire {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

namespace TextRasterizer {

// The font file in use, or empty when none can be found (logged once).
const std::string& FontPath();
// Size in pixels of `text` (lines split at '\n') at `pixelSize`; (0, 0) for empty text.
Vector2 Measure(const std::string& text, int pixelSize);
// White glyphs on a clear background (alpha carries the shapes); none for empty text or when
// no font is available.
std::shared_ptr<Texture> Render(const std::string& text, int pixelSize, TextAlignment alignment);

}  // namespace TextRasterizer
}  // namespace spire
