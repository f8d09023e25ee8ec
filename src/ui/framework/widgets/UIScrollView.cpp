/*
 * Fills a scroll list with copies of a template and glides it to a position. Awake resolves the
 * references that CreateItem, RemvoeAllItem and ItemCount work on, so it has to run first.
 * ScrollTo only stores a target and raises a flag; Update does the moving. UIScrollViewEx changes
 * a single step of CreateItem through ResetsItemTransform.
 */
#include "ui/framework/widgets/UIScrollView.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/framework/widgets/ScrollGlide.h"

namespace Brenvik::Core {

// Looks up only the references that are not set yet, so preset ones win. The template is switched
// off to keep it from showing as an item itself.
void UIScrollView::Awake() {
  if (!m_scrollRect) m_scrollRect = GetComponent<spire::ScrollRect>();
  if (!m_itemTemplate) {
    if (spire::Transform* item = transform()->Find("Item")) m_itemTemplate = item->gameObject();
  }
  if (spire::GameObject* item = m_itemTemplate.Get()) item->SetActive(false);
  if (!m_contentTrans) m_contentTrans = transform()->Find("Viewport/Content");
  if (!m_gridTrans) {
    if (spire::Transform* content = m_contentTrans.Get()) {
      if (auto* grid = content->gameObject()->GetComponentInChildren<spire::GridLayoutGroup>(true))
        m_gridTrans = grid->transform();
    }
  }
}

int UIScrollView::ItemCount() const {
  spire::Transform* content = m_contentTrans.Get();
  return content ? content->ChildCount() : 0;
}

spire::GameObject* UIScrollView::CreateItem() {
  spire::GameObject* original = m_itemTemplate.Get();
  spire::Transform* content = m_contentTrans.Get();
  if (!original || !content) return nullptr;
  spire::Transform* grid = m_gridTrans ? m_gridTrans.Get() : content;
  spire::GameObject* item = spire::Instantiate(original, grid, false);
  // The template is inactive, so its copy has to be switched on.
  item->SetActive(true);
  // Items end up directly under the content, even when created under a grid further down, because
  // the count and RemvoeAllItem look at the content's direct children.
  item->transform()->SetParent(content, false);
  if (ResetsItemTransform()) {
    item->transform()->SetLocalScale(spire::Vector3::One());
    item->transform()->SetLocalPosition(spire::Vector3::Zero());
  }
  auto* contentRect = content->gameObject()->GetComponent<spire::RectTransform>();
  auto* itemRect = item->GetComponent<spire::RectTransform>();
  spire::ScrollRect* scroll = m_scrollRect.Get();
  if (contentRect && itemRect && scroll) {
    spire::Vector2 itemSize = itemRect->Size();
    spire::Vector2 size = contentRect->Size();
    // The new item is already counted. Items 80 high in a vertical list with six children make the
    // content 480 high.
    const float count = static_cast<float>(content->ChildCount());
    if (scroll->horizontal) size.x = itemSize.x * count;
    if (scroll->vertical) size.y = itemSize.y * count;
    contentRect->SetSizeWithCurrentAnchors(spire::RectTransform::Axis::Horizontal, size.x);
    contentRect->SetSizeWithCurrentAnchors(spire::RectTransform::Axis::Vertical, size.y);
  }
  return item;
}

void UIScrollView::RemvoeAllItem() {
  spire::Transform* content = m_contentTrans.Get();
  if (!content) return;
  // Walks a copy of the child list, so changes to the hierarchy cannot disturb the loop.
  for (spire::Transform* child : std::vector<spire::Transform*>(content->Children()))
    spire::Destroy(child->gameObject());
  // Destroyed objects stay until the end of the frame. Without detaching, a rebuild in the same
  // frame would count them too: six old items and one new would size the content for seven.
  content->DetachChildren();
}

// The target is stored unclamped, and scrollMoveSpeed is left alone, so a new target in mid-glide
// carries on from the present speed.
void UIScrollView::ScrollTo(float targetNormalizedPosition) {
  m_targetNormalizedPosition = targetNormalizedPosition;
  m_scrollNeedMove = true;
}

void UIScrollView::Update() {
  spire::ScrollRect* scroll = m_scrollRect.Get();
  if (!m_scrollNeedMove || !scroll) return;
  if (!GlideScroll(*scroll, m_targetNormalizedPosition, scrollMoveSpeed, SCROLL_SMOOTH_TIME,
                   spire::Time::UnscaledDeltaTime()))
    m_scrollNeedMove = false;
}

void UIScrollView::Destory() { spire::Destroy(gameObject()); }

void UIScrollView::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_itemTemplate", m_itemTemplate);
  v.Field("m_contentTrans", m_contentTrans);
  v.Field("m_gridTrans", m_gridTrans);
  v.Field("m_scrollRect", m_scrollRect);
  v.Field("m_targetNormalizedPosition", m_targetNormalizedPosition);
  v.Field("m_scrollNeedMove", m_scrollNeedMove);
  v.Field("scrollMoveSpeed", scrollMoveSpeed);
}

void UIScrollView::Register() {
  spire::TypeRegistry::Register<UIScrollView, spire::Component>("UIScrollView");
}

void UIScrollViewEx::Register() {
  spire::TypeRegistry::Register<UIScrollViewEx, UIScrollView>("UIScrollViewEx");
}

}  // namespace Brenvik::Core
