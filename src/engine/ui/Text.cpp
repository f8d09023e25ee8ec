/*
 * Turns a string and its style fields into textured glyph quads and reports the size the text
 * would like to have. Settings gathers the fields for LayoutText, Layout caches the outcome, and
 * PopulateMesh fetches a bitmap from the glyph atlas for each placed glyph. The caches compare
 * their inputs on each call, so the public fields can be changed directly without marking anything
 * dirty.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflection.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <limits>

namespace spire {

Text::Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

std::shared_ptr<Font> Text::EffectiveFont() const { return font ? font : Font::Default(); }

TextSettings Text::Settings() const {
  TextSettings s;
  s.font = EffectiveFont();
  s.fontSize = fontSize;
  s.fontStyle = fontStyle;
  s.lineSpacing = lineSpacing;
  s.richText = supportRichText;
  s.alignment = alignment;
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  s.bestFit = resizeTextForBestFit;
  s.minSize = resizeTextMinSize;
  s.maxSize = resizeTextMaxSize;
  // Colour is applied when drawing, so that colour changes do not redo the layout.
  s.color = Color::White();
  return s;
}

// The returned reference points into the cache, so a later call that redoes the layout overwrites
// what it refers to.
const TextLayoutResult& Text::Layout() const {
  RectTransform* rt = rectTransform();
  Rect rect = rt ? rt->GetRect() : Rect();
  TextSettings s = Settings();
  if (!layout_.valid || layout_.text != text || !(layout_.settings == s) || !(layout_.rect == rect)) {
    layout_.result = LayoutText(text, s, rect);
    layout_.text = text;
    layout_.settings = s;
    layout_.rect = rect;
    layout_.valid = true;
  }
  return layout_.result;
}

// Measures at fontSize on an unbounded line. Alignment does not affect the width, so fixing it
// here keeps an alignment change from invalidating the cache.
float Text::PreferredWidth() const {
  TextSettings s = Settings();
  s.wrap = false;
  s.truncate = false;
  s.bestFit = false;
  s.alignment = TextAnchor::UpperLeft;
  if (!preferred_.valid || preferred_.text != text || !(preferred_.settings == s)) {
    preferred_.result = LayoutText(text, s, Rect(0, 0, std::numeric_limits<float>::max(), 0));
    preferred_.text = text;
    preferred_.settings = s;
    preferred_.valid = true;
  }
  return preferred_.result.width;
}

// Wrapping stays as set, so the answer depends on the rectangle's current width, which must be
// settled first. Truncation is off so that lines below the rectangle count too. This one is laid
// out anew on each call.
float Text::PreferredHeight() const {
  TextSettings s = Settings();
  s.truncate = false;
  s.bestFit = false;
  RectTransform* rt = rectTransform();
  Rect rect = rt ? rt->GetRect() : Rect();
  return LayoutText(text, s, rect).height;
}

void Text::PopulateMesh(UIMesh& mesh, const MeshContext& context) const {
  std::shared_ptr<Font> f = EffectiveFont();
  if (!f || text.empty()) return;
  const TextLayoutResult& layout = Layout();
  GlyphAtlas& atlas = GlyphAtlas::Instance();
  for (const PlacedGlyph& g : layout.glyphs) {
    // Rasterise at the size the glyph covers on screen, so that it stays sharp.
    const int pixels = std::max(1, Mathf::RoundToInt(static_cast<float>(g.size) * context.pixelsPerUnit));
    const AtlasGlyph* a = atlas.Get(*f, g.code, pixels, g.style);
    if (!a || !a->page) continue;
    // Converts bitmap pixels back to canvas units: size 14 at 2 pixels per unit is rasterised at
    // 28, so each pixel covers 0.5 units.
    const float unitsPerPixel = static_cast<float>(g.size) / static_cast<float>(pixels);
    Vector2 min{g.pen.x + a->left * unitsPerPixel, g.pen.y + (a->top - a->height) * unitsPerPixel};
    Vector2 max{min.x + a->width * unitsPerPixel, g.pen.y + a->top * unitsPerPixel};
    mesh.SetTexture(a->page);
    // The layout was made with white, so untagged glyphs take the component's colour here. Tagged
    // ones keep their own colour but fade with the component's alpha: 1 times 0.5 gives 0.5.
    mesh.AddQuad(min, max, a->uvMin, a->uvMax,
                 g.tagged ? Color(g.color.r, g.color.g, g.color.b, g.color.a * color.a) : color);
  }
}

void Text::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  v.Field("text", text);
  v.Field("font", font);
  v.Field("fontSize", fontSize);
  v.Field("fontStyle", fontStyle);
  v.Field("lineSpacing", lineSpacing);
  v.Field("supportRichText", supportRichText);
  v.Field("alignment", alignment);
  v.Field("horizontalOverflow", horizontalOverflow);
  v.Field("verticalOverflow", verticalOverflow);
  v.Field("resizeTextForBestFit", resizeTextForBestFit);
  v.Field("resizeTextMinSize", resizeTextMinSize);
  v.Field("resizeTextMaxSize", resizeTextMaxSize);
}

}  // namespace spire
