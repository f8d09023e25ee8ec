#pragma once
// List containers over a scroll rectangle on the same object. The child "Item" is the item
// template (deactivated on creation); items are its copies under "Viewport/Content", whose grid
// layout places them. After each CreateItem the content is sized to item size × item count
// along each scrolling axis (the other axis keeps its size).
//
//   UIScrollView    copies keep the template's local position and scale;
//   UIScrollViewEx  copies are reset to scale (1, 1, 1) at (0, 0, 0).
//
// RemvoeAllItem empties the content at once (the child count is 0 right after it, the objects go
// at the end of the frame), so a list can be rebuilt within one frame. ScrollTo glides the
// normalised position to a target with a critically damped smoothing of 0.2 s.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace spire {
class ScrollRect;
}

namespace Brenvik::Core {

class UIScrollView : public spire::Component {
 public:
  static constexpr float SCROLL_SMOOTH_TIME = 0.2f;  // seconds
  static constexpr float SCROLL_MOVE_SPEED = 1;

  spire::Ref<spire::GameObject> m_itemTemplate;
  spire::Ref<spire::Transform> m_contentTrans;
  spire::Ref<spire::Transform> m_gridTrans;
  spire::Ref<spire::ScrollRect> m_scrollRect;
  float m_targetNormalizedPosition = -1;
  bool m_scrollNeedMove = false;
  float scrollMoveSpeed = 0;  // smoothing velocity, normalised units per second

  spire::GameObject* CreateItem();  // none when the list has no template or content
  void RemvoeAllItem();
  void ScrollTo(float targetNormalizedPosition);
  spire::GameObject* GetItemTemplate() const { return m_itemTemplate.Get(); }
  void Destory();  // destroys the list's own object
  int ItemCount() const;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void Update() override;
  virtual bool ResetsItemTransform() const { return false; }
};

class UIScrollViewEx : public UIScrollView {
 public:
  static void Register();

 protected:
  bool ResetsItemTransform() const override { return true; }
};

}  // namespace Brenvik::Core
