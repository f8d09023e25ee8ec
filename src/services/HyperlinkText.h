#pragma once
// HyperlinkText: a text whose links are tappable. Its text may hold links written as
// <a href=NAME>shown text</a>; each is shown as <color=blue>shown text</color> and remembered
// with its character range and NAME. A tap on the characters of a link (its boxes on screen,
// one per line it covers) raises onHrefClick with the NAME; a tap anywhere else raises nothing.
//
// Code and labels set `text` as usual (with the anchor tags); the component rebuilds what it
// shows before the frame is drawn, or at once through Rebuild().

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct HyperlinkInfo {
  std::string name;                // the href
  int startIndex = 0;              // first code point of the shown text in the built text
  int endIndex = 0;                // one past its last
  std::vector<spire::Rect> boxes;  // local rectangles, one per line
};

// Listeners told the NAME of a tapped link.
class HrefClickEvent {
 public:
  using Listener = std::function<void(const std::string& name)>;
  int Add(Listener listener);
  void Remove(int id);
  void Invoke(const std::string& name) const;
  int Count() const { return static_cast<int>(listeners_.size()); }

 private:
  std::vector<std::pair<int, std::shared_ptr<Listener>>> listeners_;
  int nextId_ = 1;
};

class HyperlinkText : public spire::Text, public spire::PointerEventHandler {
 public:
  static constexpr const char* kLinkPattern = "<a href=([^>\\n\\s]+)>(.*?)(</a>)";

  HrefClickEvent onHrefClick;

  // Builds the shown text from `text` when `text` changed since the last build (nothing
  // otherwise), and the links' boxes for the current layout.
  void Rebuild();
  const std::vector<HyperlinkInfo>& Links();
  // The name of the link whose boxes hold a local point, or the empty text.
  std::string LinkAt(spire::Vector2 local);

  std::uint32_t PointerEventMask() const override;
  void OnPointerEvent(spire::PointerEventType type, spire::PointerEventData& data) override;

  static void Register();

 protected:
  void LateUpdate() override { Rebuild(); }

 private:
  void CollectBoxes();

  std::string built_;  // what `text` held after the last build
  std::vector<HyperlinkInfo> links_;
};
