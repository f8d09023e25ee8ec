/*
 * Supplies what drawn components inherit: a plain rectangle filled with `color`, the pointer flag,
 * and the grey and colour settings read from an optional material. Enabling, disabling or
 * switching the pointer flag is reported to UIChanges, because each can change which graphic the
 * pointer meets.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIChanges.h"

namespace spire {

void Graphic::SetRaycastTarget(bool on) {
  if (on != raycastTarget_) UIChanges::MarkHits();
  raycastTarget_ = on;
  if (on) UIChanges::TrackMoves(transform());
}

void Graphic::OnEnable() {
  UIChanges::MarkHits();
  if (raycastTarget_) UIChanges::TrackMoves(transform());
}
void Graphic::OnDisable() { UIChanges::MarkHits(); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::PopulateMesh(UIMesh& mesh, const MeshContext&) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->GetRect();
  mesh.SetTexture(nullptr);
  // v runs downwards, so the lower-left corner takes v = 1.
  mesh.AddQuad({r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, {0, 1}, {1, 0}, color);
}

bool Graphic::UsesGrayscale() const {
  if (!material || !material->GetShader()) return false;
  const std::string& name = material->GetShader()->Name();
  // Matches anywhere in the name, so a shader with a path before "UIGray" counts too.
  return name.find("UIGray") != std::string::npos;
}

Color Graphic::MaterialColor() const {
  // White is the neutral factor: multiplying by it leaves the colour as it is.
  if (!material || !material->HasProperty("_Color")) return Color::White();
  return material->GetColor();
}

void Graphic::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("color", color);
  v.Field("raycastTarget", raycastTarget_);
  v.Field("material", material);
}

}  // namespace spire
