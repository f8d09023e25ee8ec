/*
 * Rescales the element on enable and again in each LateUpdate, so a changed parent size or margin
 * is picked up without a call.
 */
#include "ui/framework/widgets/UIFitScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Brenvik::Core {

void UIFitScale::Fit() {
  auto* own = GetComponent<spire::RectTransform>();
  spire::RectTransform* parent = own ? own->ParentRect() : nullptr;
  if (!own || !parent) return;
  const spire::Vector2 size = own->Size();
  const spire::Vector2 room = parent->Size() - spire::Vector2{2 * margin, 2 * margin};
  // An empty size or no room left keeps the last scale and avoids dividing by zero.
  if (size.x <= 0 || size.y <= 0 || room.x <= 0 || room.y <= 0) return;
  // A 1000 × 500 element in 800 × 600 of room gets min(1, 0.8, 1.2) = 0.8.
  const float s = std::min({1.0f, room.x / size.x, room.y / size.y});
  if (transform()->LocalScale() != spire::Vector3{s, s, 1}) transform()->SetLocalScale({s, s, 1});
}

void UIFitScale::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("margin", margin);
}

void UIFitScale::Register() { spire::TypeRegistry::Register<UIFitScale, spire::Component>("UIFitScale"); }

}  // namespace Brenvik::Core
