/*
 * Replaces anchor tags in a label with coloured text and maps a tap back to the link's name.
 * Rebuild notes each link's range in the new text, CollectBoxes turns the ranges into rectangles
 * from the current layout, and a click goes through LinkAt to onHrefClick. Links rebuilds first,
 * so a tap is tested against the present text.
 */
#include "services/HyperlinkText.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <regex>

using namespace spire;

namespace {

// Skips UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte "é" counts as one.
int CodePoints(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string Unquoted(std::string s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

}  // namespace

int HrefClickEvent::Add(Listener listener) {
  listeners_.emplace_back(nextId_, std::make_shared<Listener>(std::move(listener)));
  return nextId_++;
}

void HrefClickEvent::Remove(int id) {
  std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
}

void HrefClickEvent::Invoke(const std::string& name) const {
  const auto copy = listeners_;  // listeners may remove themselves
  // The copied shared pointers also keep a listener's function alive while it removes itself.
  for (const auto& [id, fn] : copy) (*fn)(name);
}

void HyperlinkText::Rebuild() {
  if (text != built_) {
    static const std::regex kLink(kLinkPattern);
    const std::string source = text;
    std::string out;
    links_.clear();
    auto begin = std::sregex_iterator(source.begin(), source.end(), kLink);
    std::size_t copied = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
      const std::smatch& m = *it;
      out += source.substr(copied, static_cast<std::size_t>(m.position(0)) - copied);
      out += "<color=blue>";
      HyperlinkInfo info;
      info.name = Unquoted(m[1].str());
      // Positions count the colour tags too: for a link "go" after "Hi ", the 12 characters of the
      // opening tag put the start at 3 + 12 = 15 and the end at 17.
      info.startIndex = CodePoints(out);
      out += m[2].str();
      info.endIndex = CodePoints(out);
      out += "</color>";
      links_.push_back(std::move(info));
      copied = static_cast<std::size_t>(m.position(0) + m.length(0));
    }
    out += source.substr(copied);
    text = out;
    built_ = out;
  }
  // Runs even when the text is unchanged, because the layout may have moved the glyphs.
  CollectBoxes();
}

void HyperlinkText::CollectBoxes() {
  if (links_.empty()) return;
  std::shared_ptr<Font> font = EffectiveFont();
  const TextLayoutResult& layout = Layout();
  for (HyperlinkInfo& link : links_) {
    link.boxes.clear();
    for (const PlacedGlyph& g : layout.glyphs) {
      if (g.source < link.startIndex || g.source >= link.endIndex) continue;
      const float advance = font ? static_cast<float>(font->Glyph(g.code, g.size, g.style).advance) : 0;
      const float ascent = font ? static_cast<float>(font->Ascent(g.size)) : static_cast<float>(g.size);
      const float descent = font ? static_cast<float>(font->Descent(g.size)) : 0;
      // Only the newest box can grow; a glyph on another baseline starts the next one.
      Rect* box = link.boxes.empty() ? nullptr : &link.boxes.back();
      // Glyphs on the same baseline widen the line's box (spaces between them included).
      if (box && std::abs(box->y + descent - g.pen.y) < 0.5f) {
        const float right = std::max(box->XMax(), g.pen.x + advance);
        box->x = std::min(box->x, g.pen.x);
        box->width = right - box->x;
      } else {
        // The box starts one descent below the baseline, and the test above adds it back: pen y
        // 100 with descent 6 gives y 94, and 94 + 6 matches the next glyph's 100.
        link.boxes.push_back(Rect(g.pen.x, g.pen.y - descent, advance, ascent + descent));
      }
    }
  }
}

const std::vector<HyperlinkInfo>& HyperlinkText::Links() {
  Rebuild();
  return links_;
}

std::string HyperlinkText::LinkAt(Vector2 local) {
  for (const HyperlinkInfo& link : Links())
    for (const Rect& box : link.boxes)
      if (box.Contains(local)) return link.name;
  return {};
}

std::uint32_t HyperlinkText::PointerEventMask() const { return PointerEventBit(PointerEventType::Click); }

void HyperlinkText::OnPointerEvent(PointerEventType type, PointerEventData& data) {
  if (type != PointerEventType::Click) return;
  RectTransform* rt = rectTransform();
  Vector2 local;
  if (!rt || !rt->ScreenPointToLocal(data.position, local)) return;
  const std::string name = LinkAt(local);
  if (!name.empty()) onHrefClick.Invoke(name);
}

void HyperlinkText::Register() { TypeRegistry::Register<HyperlinkText, Text>("HyperlinkText"); }
