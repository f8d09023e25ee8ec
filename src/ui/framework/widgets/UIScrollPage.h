#pragma once
// A pager over a scroll rectangle on the same object: the children of "Viewport/Content" are
// the pages. ChangePage clamps the index to the pages there are and glides (or jumps) to it; a
// drag that ends at least a fifth of a page away from the current page turns one page in the
// drag's direction, a shorter one springs back. NumPerPage is the number of children of the
// page template "Item".
//
// Page k of n sits at the normalised position k / (n - 1), so the last page lies at 1 and every
// page fills the viewport (pages are viewport-sized items).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace spire {
class ScrollRect;
class Toggle;
}  // namespace spire

namespace Brenvik::Core {

class UIScrollPage : public spire::Component, public spire::PointerEventHandler {
 public:
  static constexpr float SCROLL_SMOOTH_TIME = 0.2f;  // seconds
  static constexpr float SCROLL_MOVE_SPEED = 1;

  spire::Ref<spire::ScrollRect> m_scrollRect;
  std::vector<spire::Ref<spire::Toggle>> ToggleArray;  // page dots of the template; not driven
  float targetHorizontalPosition = 0;
  float scrollMoveSpeed = 0;  // smoothing velocity
  bool scrollNeedMove = false;
  int m_pageCount = 0;
  int m_pageIndex = 0;
  float m_pageAreaSize = 1;  // normalised distance between two pages

  void CalcPageCount();
  int ChangePage(int pageIndex, bool isShowAnim = true);  // the index set
  void NextPage() { ChangePage(m_pageIndex + 1, true); }
  void PrevPage() { ChangePage(m_pageIndex - 1, true); }
  int NumPerPage() const;
  void OnBeginDrag();
  void OnEndDrag();

  std::uint32_t PointerEventMask() const override;
  void OnPointerEvent(spire::PointerEventType type, spire::PointerEventData& data) override;
  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace Brenvik::Core
