/*
 * Turns an HTML page into flat lists of boxes and text runs by letting litehtml draw once and
 * recording the draw calls. Load clears the old result, parses, renders at the given width and
 * draws, while the container's callbacks measure text with the game's font and append to the
 * page's lists. litehtml works in CSS pixels and the font in interface units, so sizes are
 * multiplied by unitsPerPixel_ on the way in and divided on the way out. LinkAt replays a press
 * and release on the kept document and returns the address the container caught.
 */
#include "services/HtmlPageLayout.h"

#include "engine/core/Log.h"
#include "engine/ui/TextLayout.h"

#include <litehtml/litehtml.h>

#include <algorithm>
#include <cmath>

namespace {

// The defaults every page starts from: the elements our pages use, styled like a browser would.
constexpr const char* kMasterCss = R"css(
html, body, div, p, h1, h2, h3, h4, ul, ol, li, section, header, footer, nav, article, blockquote,
address, hr, table { display: block; }
li { display: list-item; }
head, style, script, title, meta, link { display: none; }
body { margin: 8px; }
p { margin-top: 0.8em; margin-bottom: 0.8em; }
h1 { font-size: 1.8em; font-weight: bold; margin-top: 0.6em; margin-bottom: 0.5em; }
h2 { font-size: 1.4em; font-weight: bold; margin-top: 0.9em; margin-bottom: 0.4em; }
h3 { font-size: 1.15em; font-weight: bold; margin-top: 0.8em; margin-bottom: 0.3em; }
ul, ol { margin-top: 0.6em; margin-bottom: 0.6em; padding-left: 1.6em; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
b, strong { font-weight: bold; }
i, em { font-style: italic; }
a { color: #1565C0; text-decoration: underline; }
small { font-size: 0.85em; }
hr { border-top: 1px solid #C9CED6; margin-top: 1em; margin-bottom: 1em; }
br { display: block; }
table { display: table; }
tr { display: table-row; }
td, th { display: table-cell; padding: 2px 6px; }
)css";

// Characters in these ranges may be separated by a line break on either side. Korean syllables,
// from U+AC00, lie outside them and wrap at spaces like Latin text.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// The lead byte holds the top bits and each following byte six more: U+00E9 gives 0xC0 | 3 = 0xC3,
// then 0x80 | 0x29 = 0xA9.
std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

spire::Color ToColor(const litehtml::web_color& c) {
  return spire::Color(c.red / 255.0f, c.green / 255.0f, c.blue / 255.0f, c.alpha / 255.0f);
}

}  // namespace

// Keeps no results of its own: everything goes into the page it refers to, which owns it and must
// outlive it.
class HtmlPageLayout::Container : public litehtml::document_container {
 public:
  explicit Container(HtmlPageLayout& page) : page_(page) {}

  // Adds an entry to fonts_ and returns its index plus one as the handle. The family name is
  // ignored, since a page is drawn with one font.
  litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override {
    HtmlPageFont f;
    // At 2.5 units per pixel, a 16 pixel font becomes 40 units.
    f.sizeUnits = std::max(1, static_cast<int>(std::lround(size * page_.unitsPerPixel_)));
    const bool bold = weight >= 600, slanted = italic == litehtml::fontStyleItalic;
    f.style = bold && slanted ? spire::FontStyle::BoldAndItalic
              : bold          ? spire::FontStyle::Bold
              : slanted       ? spire::FontStyle::Italic
                              : spire::FontStyle::Normal;
    f.underline = (decoration & litehtml::font_decoration_underline) != 0;
    spire::Font& font = *page_.font_;
    f.ascentPx = Px(font.Ascent(f.sizeUnits));
    f.descentPx = Px(font.Descent(f.sizeUnits));
    if (fm) {
      fm->ascent = f.ascentPx;
      fm->descent = f.descentPx;
      // The three values are rounded separately, so the line skip can fall below the sum of the
      // others. At 2.5 units per pixel, ascent 34 gives 14, descent 9 gives 4 and skip 43 gives
      // 17; the height becomes 18.
      fm->height = std::max(Px(font.LineSkip(f.sizeUnits)), f.ascentPx + f.descentPx);
      fm->x_height = Px(font.Glyph(U'x', f.sizeUnits, f.style).maxY);
      // litehtml skips drawing white space unless this is set, which would leave gaps in an
      // underline between words.
      fm->draw_spaces = f.underline;
    }
    page_.fonts_.push_back(f);
    return page_.fonts_.size();  // 0 stays "no font"
  }
  // Runs refer to fonts by index, so entries stay until the next Load clears the list.
  void delete_font(litehtml::uint_ptr) override {}

  // Adds advances and kerning in interface units and converts once at the end, so rounding errors
  // do not pile up. Rounding up keeps the width from being smaller than the text: 101 units at 2.5
  // per pixel are 40.4, reported as 41.
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override {
    const HtmlPageFont* f = FontOf(hFont);
    if (!f || !text) return 0;
    spire::Font& font = *page_.font_;
    float w = 0;
    char32_t previous = 0;
    for (char32_t c : spire::DecodeUtf8(text)) {
      w += static_cast<float>(font.Glyph(c, f->sizeUnits, f->style).advance);
      if (previous) w += static_cast<float>(font.Kerning(previous, c, f->sizeUnits, f->style));
      previous = c;
    }
    return static_cast<int>(std::ceil(w / page_.unitsPerPixel_));
  }

  void draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                 litehtml::web_color color, const litehtml::position& pos) override {
    const HtmlPageFont* f = FontOf(hFont);
    if (!f || !text || !*text) return;
    page_.runs_.push_back({text, static_cast<int>(hFont - 1), pos.x, pos.y, ToColor(color)});
    if (f->underline) {
      // The line is one pixel high, just below the baseline: y 100 with ascent 14 puts it at 115.
      const int baseline = pos.y + f->ascentPx;
      page_.boxes_.push_back({pos.x, baseline + 1, text_width(text, hFont), 1, ToColor(color)});
    }
  }

  // Multiplies first, so the integer division drops only the final fraction: 12 points give 16
  // pixels, 10 give 13.
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }

  void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override {
    if (marker.marker_type == litehtml::list_style_type_none) return;
    // The marker is a filled square of half the box's width, centred in it: a box 8 wide at x 10
    // gives a side of 4 at x 12.
    const int side = std::max(2, marker.pos.width / 2);
    page_.boxes_.push_back({marker.pos.x + (marker.pos.width - side) / 2,
                            marker.pos.y + (marker.pos.height - side) / 2, side, side,
                            ToColor(marker.color)});
  }
  void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
  void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& sz) override {
    sz.width = 0;
    sz.height = 0;
  }
  void draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) override {
    if (bg.color.alpha == 0) return;
    const litehtml::position& b = bg.clip_box;
    page_.boxes_.push_back({b.x, b.y, b.width, b.height, ToColor(bg.color)});
  }
  void draw_borders(litehtml::uint_ptr, const litehtml::borders& borders, const litehtml::position& p,
                    bool) override {
    // Each visible side becomes a filled strip inside the border box, whatever its line style. A
    // bottom border 2 wide on a box at y 10 with height 50 starts at y 58.
    auto side = [&](const litehtml::border& b, int x, int y, int w, int h) {
      if (b.width > 0 && b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden &&
          b.color.alpha > 0)
        page_.boxes_.push_back({x, y, w, h, ToColor(b.color)});
    };
    side(borders.top, p.x, p.y, p.width, borders.top.width);
    side(borders.bottom, p.x, p.y + p.height - borders.bottom.width, p.width, borders.bottom.width);
    side(borders.left, p.x, p.y, borders.left.width, p.height);
    side(borders.right, p.x + p.width - borders.right.width, p.y, borders.right.width, p.height);
  }

  void set_caption(const litehtml::tchar_t* caption) override { page_.title_ = caption ? caption : ""; }
  void set_base_url(const litehtml::tchar_t*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  // The address is only noted here; LinkAt, which triggers this callback, returns it.
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) override {
    page_.clicked_ = url ? url : "";
  }
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
    // Only ASCII letters change. The bytes of multi-byte UTF-8 characters fall outside both
    // ranges, so they stay intact.
    for (char& c : text) {
      if (tt == litehtml::text_transform_uppercase && c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
      if (tt == litehtml::text_transform_lowercase && c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    }
  }
  void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  void get_client_rect(litehtml::position& client) const override {
    client.x = 0;
    client.y = 0;
    client.width = page_.width_;
    client.height = page_.viewHeight_;
  }
  // Null leaves it to litehtml to create its built-in element for the tag.
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = page_.width_;
    media.height = media.device_height = page_.viewHeight_;
    media.color = 8;
    media.color_index = 256;
    media.monochrome = 0;
    media.resolution = 96;
  }
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
    language = page_.language_;
    culture.clear();
  }

  // Words are split at spaces, and Chinese text between any two characters, so that it wraps.
  void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                  const std::function<void(const litehtml::tchar_t*)>& on_space) override {
    std::string word;
    // Does nothing for an empty word, so neighbouring spaces produce no empty words. The pointer
    // handed over is valid only during the call, as the word is cleared right after it.
    auto flush = [&] {
      if (!word.empty()) on_word(word.c_str());
      word.clear();
    };
    for (char32_t c : spire::DecodeUtf8(text)) {
      if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r') {
        flush();
        const std::string space = EncodeUtf8(c);
        on_space(space.c_str());
      } else if (IsCjk(c)) {
        // Ends any Latin word before it, then passes the character as a word of its own: "Go世界"
        // yields "Go", "世" and "界".
        flush();
        word = EncodeUtf8(c);
        flush();
      } else {
        word += EncodeUtf8(c);
      }
    }
    flush();
  }

 private:
  int Px(int units) const { return static_cast<int>(std::lround(units / page_.unitsPerPixel_)); }
  // Handle 0 or one past the list gives null. The pointer leads into fonts_, so it must not be
  // kept across create_font, which may move the entries.
  const HtmlPageFont* FontOf(litehtml::uint_ptr h) const {
    return h >= 1 && h <= page_.fonts_.size() ? &page_.fonts_[h - 1] : nullptr;
  }
  HtmlPageLayout& page_;
};

// The scale is used as a divisor, so zero or a negative value is replaced by 1.
HtmlPageLayout::HtmlPageLayout(float unitsPerPixel, std::string language)
    : unitsPerPixel_(unitsPerPixel > 0 ? unitsPerPixel : 1), language_(std::move(language)) {}

// Defined here because the header only declares Container and the litehtml context, and deleting
// them needs their full types.
HtmlPageLayout::~HtmlPageLayout() {
  document_.reset();  // before the container it draws through
}

bool HtmlPageLayout::Load(const std::string& html, int widthPx, int viewHeightPx) {
  // The document goes before the fonts its handles refer to. As all lists are cleared up front, a
  // failed load leaves nothing of the previous page to draw.
  document_.reset();
  boxes_.clear();
  runs_.clear();
  fonts_.clear();
  title_.clear();
  width_ = std::max(1, widthPx);
  viewHeight_ = std::max(1, viewHeightPx);
  font_ = spire::Font::Default();
  if (!font_) return false;
  // The container and the context with its master style sheet are made once and serve later loads;
  // only the document is new each time.
  if (!container_) container_ = std::make_unique<Container>(*this);
  if (!context_) {
    context_ = std::make_unique<litehtml::context>();
    context_->load_master_stylesheet(kMasterCss);
  }
  // font_ must be set by now, because create_font uses it without a check.
  document_ = litehtml::document::createFromUTF8(html.c_str(), container_.get(), context_.get());
  if (!document_) {
    spire::Log::Warning("web page: cannot parse the page");
    return false;
  }
  document_->render(width_);
  // The clip covers the whole page, as litehtml leaves out what lies outside it and the page is
  // recorded only once: 2000 pixels of content in a view of 800 need a clip of 2000. The height is
  // known only after render.
  litehtml::position clip(0, 0, width_, std::max(viewHeight_, document_->height()));
  document_->draw(0, 0, 0, &clip);
  return true;
}

int HtmlPageLayout::Height() const { return document_ ? document_->height() : 0; }

std::string HtmlPageLayout::LinkAt(int x, int y) {
  if (!document_) return {};
  // Emptied first, so a point without a link does not return the address of an earlier tap.
  clicked_.clear();
  litehtml::position::vector redraw;
  document_->on_lbutton_down(x, y, x, y, redraw);
  document_->on_lbutton_up(x, y, x, y, redraw);
  // Ends the hover state the press left behind. The redraw areas are ignored, since the recorded
  // lists are not drawn anew.
  document_->on_mouse_leave(redraw);
  return clicked_;
}
