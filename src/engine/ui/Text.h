#pragma once
// A text label in the bundled font (or another Font). Layout follows TextLayout.h; the
// preferred width is the width of the text without wrapping, the preferred height the height
// when wrapped at the rectangle's width. Chinese and Latin text mix freely.

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace spire {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
 public:
  Text();

  std::string text;
  std::shared_ptr<Font> font;  // none: the bundled font
  int fontSize = 14;           // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  bool supportRichText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  float PreferredWidth() const;
  float PreferredHeight() const;
  // The layout for the current rectangle and settings (cached until one of them changes).
  const TextLayoutResult& Layout() const;
  std::shared_ptr<Font> EffectiveFont() const;

  void PopulateMesh(UIMesh& mesh, const MeshContext& context) const override;
  void VisitFields(FieldVisitor& v) override;

 private:
  TextSettings Settings() const;

  struct Cache {
    std::string text;
    TextSettings settings;
    Rect rect;
    TextLayoutResult result;
    bool valid = false;
  };
  mutable Cache layout_, preferred_;
};

}  // namespace spire
