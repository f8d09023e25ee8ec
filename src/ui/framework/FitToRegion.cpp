/*
 * Fits a panel by collapsing its anchors to the centre of the chosen region and scaling its
 * transform. Start and LateUpdate both call Apply, and the remembered parent size makes unchanged
 * frames cheap. A region, margin or maxScale changed at run time therefore takes effect only at
 * the parent's next resize.
 */
#include "ui/framework/FitToRegion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

using namespace spire;

void FitToRegion::Apply() {
  auto* rect = GetComponent<RectTransform>();
  RectTransform* parent = rect ? rect->ParentRect() : nullptr;
  if (!parent) return;
  const Vector2 size = parent->Size();
  if (size.x == parentSize_.x && size.y == parentSize_.y) return;  // re-laid out only on change
  parentSize_ = size;
  const bool portrait = size.y > size.x;
  const Vector2 lo = portrait ? portraitMin : landscapeMin;
  const Vector2 hi = portrait ? portraitMax : landscapeMax;
  // In a parent of 1000 x 2000, the region (0, 0.55) to (1, 1) with margin 20 leaves 960 x 860. A
  // 1200 x 800 panel then gets min(0.8, 1.075, maxScale), which is 0.8 for a maxScale of 1.
  const Vector2 region{(hi.x - lo.x) * size.x - 2 * margin, (hi.y - lo.y) * size.y - 2 * margin};
  const Vector2 design = rect->SizeDelta();
  if (design.x <= 0 || design.y <= 0 || region.x <= 0 || region.y <= 0) return;
  scale_ = std::min({region.x / design.x, region.y / design.y, maxScale});
  const Vector2 centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
  rect->SetAnchorMin(centre);
  rect->SetAnchorMax(centre);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition({0, 0});
  transform()->SetLocalScale({scale_, scale_, 1});
}

void FitToRegion::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("portraitMin", portraitMin);
  v.Field("portraitMax", portraitMax);
  v.Field("landscapeMin", landscapeMin);
  v.Field("landscapeMax", landscapeMax);
  v.Field("margin", margin);
  v.Field("maxScale", maxScale);
}

void FitToRegion::Register() { TypeRegistry::Register<FitToRegion, Component>("FitToRegion"); }
