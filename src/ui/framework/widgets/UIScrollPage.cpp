/*
 * Turns pages by setting a normalised target that Update glides to. Start counts the pages, drags
 * and the page calls all end in ChangePage, and scrollNeedMove tells Update whether a glide is
 * under way. Page count and spacing must be current before ChangePage, which clamps and places by
 * them.
 */
#include "ui/framework/widgets/UIScrollPage.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "ui/framework/widgets/ScrollGlide.h"

#include <algorithm>
#include <cmath>

namespace Brenvik::Core {

namespace {
constexpr float kTurnFraction = 0.2f;  // of a page: a drag this far turns the page
}  // namespace

void UIScrollPage::Awake() {
  if (!m_scrollRect) m_scrollRect = GetComponent<spire::ScrollRect>();
}

void UIScrollPage::Start() { CalcPageCount(); }

// Five pages give a spacing of 0.25; with one page or none it is 1, which avoids dividing by zero.
// Call this again when pages are added or removed after Start.
void UIScrollPage::CalcPageCount() {
  spire::Transform* content = transform()->Find("Viewport/Content");
  m_pageCount = content ? content->ChildCount() : 0;
  m_pageAreaSize = m_pageCount > 1 ? 1.0f / static_cast<float>(m_pageCount - 1) : 1.0f;
}

int UIScrollPage::ChangePage(int pageIndex, bool isShowAnim) {
  // The inner max keeps the upper bound at 0 when there are no pages; std::clamp needs a bound not
  // below the lower one.
  m_pageIndex = std::clamp(pageIndex, 0, std::max(0, m_pageCount - 1));
  const float target = m_pageAreaSize * static_cast<float>(m_pageIndex);
  if (isShowAnim) {
    targetHorizontalPosition = target;
    // A glide starts from rest, without the speed of an earlier one.
    scrollMoveSpeed = 0;
    scrollNeedMove = true;
  } else if (spire::ScrollRect* scroll = m_scrollRect.Get()) {
    // Stops a running glide, which would otherwise pull the view away from the jump.
    scrollNeedMove = false;
    if (scroll->horizontal) scroll->SetHorizontalNormalizedPosition(target);
    if (scroll->vertical) scroll->SetVerticalNormalizedPosition(target);
  }
  return m_pageIndex;
}

int UIScrollPage::NumPerPage() const {
  spire::Transform* item = transform()->Find("Item");
  return item ? item->ChildCount() : 0;
}

void UIScrollPage::OnBeginDrag() {
  // The glide must not work against the finger.
  scrollNeedMove = false;
  targetHorizontalPosition = 0;
}

void UIScrollPage::OnEndDrag() {
  spire::ScrollRect* scroll = m_scrollRect.Get();
  if (!scroll) return;
  int index = m_pageIndex;
  const float current = static_cast<float>(m_pageIndex) * m_pageAreaSize;
  auto turn = [&](float p) {
    // With five pages, page 2 sits at 0.5 and the threshold is 0.05: letting go at 0.44 turns to
    // page 1, at 0.47 the page stays. If both axes scroll and both pass the threshold, the
    // vertical one decides.
    if (std::fabs(p - current) >= m_pageAreaSize * kTurnFraction)
      index = m_pageIndex + (p < current ? -1 : 1);
  };
  if (scroll->horizontal) turn(scroll->HorizontalNormalizedPosition());
  if (scroll->vertical) turn(scroll->VerticalNormalizedPosition());
  // Also called for an unchanged index, since that is what glides a short drag back.
  ChangePage(index, true);
}

void UIScrollPage::Update() {
  spire::ScrollRect* scroll = m_scrollRect.Get();
  if (!scrollNeedMove || !scroll) return;
  if (!GlideScroll(*scroll, targetHorizontalPosition, scrollMoveSpeed, SCROLL_SMOOTH_TIME,
                   spire::Time::UnscaledDeltaTime()))
    scrollNeedMove = false;
}

std::uint32_t UIScrollPage::PointerEventMask() const {
  return spire::PointerEventBit(spire::PointerEventType::BeginDrag) |
         spire::PointerEventBit(spire::PointerEventType::EndDrag);
}

void UIScrollPage::OnPointerEvent(spire::PointerEventType type, spire::PointerEventData&) {
  if (!IsActiveAndEnabled()) return;
  if (type == spire::PointerEventType::BeginDrag) OnBeginDrag();
  if (type == spire::PointerEventType::EndDrag) OnEndDrag();
}

void UIScrollPage::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_scrollRect", m_scrollRect);
  v.Field("ToggleArray", ToggleArray);
  v.Field("targetHorizontalPosition", targetHorizontalPosition);
  v.Field("scrollMoveSpeed", scrollMoveSpeed);
  v.Field("scrollNeedMove", scrollNeedMove);
  v.Field("m_pageCount", m_pageCount);
  v.Field("m_pageIndex", m_pageIndex);
  v.Field("m_pageAreaSize", m_pageAreaSize);
}

void UIScrollPage::Register() {
  spire::TypeRegistry::Register<UIScrollPage, spire::Component>("UIScrollPage");
}

}  // namespace Brenvik::Core
