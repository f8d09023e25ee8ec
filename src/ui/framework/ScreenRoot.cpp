/*
 * Finds or builds the canvas that screens hang under and fits screens to it. The bottom inset is
 * the one shared state: SetBottomInset stores it and moves the screens already there, and
 * FillCanvas reads it for those placed later.
 */
#include "ui/framework/ScreenRoot.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Brenvik::Core::ScreenRoot {

namespace {
float gBottomInset = 0;

// An exact comparison works because FillCanvas sets these very values. Panels anchored to a part
// of the canvas fail it and keep their lower edge.
bool StretchesOverCanvas(const spire::RectTransform* rect) {
  return rect->AnchorMin() == spire::Vector2(0, 0) && rect->AnchorMax() == spire::Vector2(1, 1);
}
}  // namespace

spire::GameObject* FindOrCreateCanvas() {
  if (spire::GameObject* canvas = spire::GameObject::Find("Canvas")) return canvas;
  spire::Log::Info("没有找到Canvas，现在重新创建");
  spire::GameObject* canvas = spire::World::Current()->CreateGameObject("Canvas");
  canvas->SetLayer(spire::Layer::kUI);
  canvas->AddComponent<spire::Canvas>();
  return canvas;
}

spire::Transform* FindChild(spire::GameObject* canvas, const std::string& name) {
  for (spire::Transform* child : canvas->transform()->Children())
    if (child->Name() == name) return child;
  return nullptr;
}

void FillCanvas(spire::GameObject* screen) {
  spire::Transform* t = screen->transform();
  spire::Vector3 p = t->LocalPosition();
  t->SetLocalPosition({p.x, p.y, 0});
  t->SetLocalEulerAngles({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
  if (auto* rect = screen->GetComponent<spire::RectTransform>()) {
    rect->SetAnchoredPosition({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetAnchorMin({0, 0});
    // Offsets are distances from the anchors, so they are set after them; an inset of 100 lifts
    // the lower edge by 100 units.
    rect->SetOffsetMin({0, gBottomInset});
    rect->SetOffsetMax({0, 0});
  }
}

void SetBottomInset(float units, spire::GameObject* canvas) {
  // Stored even without a canvas, so the inset still reaches screens filled later.
  gBottomInset = units;
  if (!canvas) return;
  for (spire::Transform* child : canvas->transform()->Children()) {
    auto* rect = child->gameObject()->GetComponent<spire::RectTransform>();
    if (!rect || !StretchesOverCanvas(rect)) continue;
    // Only the lower edge moves; the left offset is kept.
    rect->SetOffsetMin({rect->OffsetMin().x, units});
  }
}

float BottomInset() { return gBottomInset; }

}  // namespace Brenvik::Core::ScreenRoot
