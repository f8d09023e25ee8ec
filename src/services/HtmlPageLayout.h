#pragma once
// HtmlPageLayout: one of the game's own pages laid out by litehtml, as a list of things to draw
// (boxes, text runs) in CSS pixels from the page's top left, with y growing down. The text is
// measured with the game's font at the size it will be drawn at (`unitsPerPixel` interface
// units per CSS pixel), so the page looks the same on every screen. Tapping asks the layout
// which link is under a point.

#include "engine/core/Vector.h"
#include "engine/ui/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace litehtml {
class document;
class context;
}  // namespace litehtml

struct HtmlPageFont {
  int sizeUnits = 16;  // interface units (CSS size × unitsPerPixel)
  spire::FontStyle style = spire::FontStyle::Normal;
  bool underline = false;
  int ascentPx = 0, descentPx = 0;
};

struct HtmlPageBox {
  int x = 0, y = 0, width = 0, height = 0;  // CSS pixels
  spire::Color color;
};

struct HtmlPageRun {
  std::string text;  // UTF-8
  int font = 0;      // index into Fonts()
  int x = 0, y = 0;  // top left of the run's line box, CSS pixels
  spire::Color color;
};

class HtmlPageLayout {
 public:
  explicit HtmlPageLayout(float unitsPerPixel, std::string language = "en");
  ~HtmlPageLayout();
  HtmlPageLayout(const HtmlPageLayout&) = delete;
  HtmlPageLayout& operator=(const HtmlPageLayout&) = delete;

  // Parses the page and lays it out `widthPx` wide (`viewHeightPx` for media queries). False
  // when the font or the page cannot be used (nothing to draw then).
  bool Load(const std::string& html, int widthPx, int viewHeightPx);
  int Width() const { return width_; }
  int Height() const;  // of the laid-out page, CSS pixels
  float UnitsPerPixel() const { return unitsPerPixel_; }
  const std::string& Title() const { return title_; }

  const std::vector<HtmlPageBox>& Boxes() const { return boxes_; }
  const std::vector<HtmlPageRun>& Runs() const { return runs_; }
  const std::vector<HtmlPageFont>& Fonts() const { return fonts_; }
  std::shared_ptr<spire::Font> Font() const { return font_; }

  // The address of the link under (x, y) in page pixels, or the empty text.
  std::string LinkAt(int x, int y);

 private:
  class Container;
  friend class Container;

  float unitsPerPixel_;
  std::string language_;
  std::shared_ptr<spire::Font> font_;
  std::unique_ptr<Container> container_;
  std::unique_ptr<litehtml::context> context_;
  std::shared_ptr<litehtml::document> document_;
  std::vector<HtmlPageBox> boxes_;
  std::vector<HtmlPageRun> runs_;
  std::vector<HtmlPageFont> fonts_;
  std::string title_;
  std::string clicked_;
  int width_ = 0, viewHeight_ = 0;
};
