#pragma once
// Base of everything an interface draws (image, raw image, text). A graphic covers its
// RectTransform's rectangle and, with raycastTarget, catches the pointer there.
// The drawn colour is color × the tint set by a control × the alpha of the groups above.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/Material.h"
#include "engine/ui/UIMesh.h"

namespace spire {

class RectTransform;

struct MeshContext {
  float pixelsPerUnit = 1;  // screen pixels per canvas unit (text picks its raster size)
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Optional. The interface batch draws sprites itself; a material whose shader is named
  // "UIGray" (disabled-looking widgets) turns the graphic to shades of grey, and the
  // material's "_Color", when set, multiplies the colour.
  std::shared_ptr<Material> material;

  bool UsesGrayscale() const;
  Color MaterialColor() const;

  // Set by controls (button colour states); kept apart from `color` so that code may change
  // the colour freely.
  Color Tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  // Whether the graphic catches the pointer (default on).
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on);

  RectTransform* rectTransform() const;
  // Geometry in the own local space, before tint and group alpha.
  virtual void PopulateMesh(UIMesh& mesh, const MeshContext& context) const;
  // Called for points inside the rectangle; a graphic may refuse some of them.
  virtual bool IsRaycastLocationValid(Vector2 /*local*/) const { return true; }

  void VisitFields(FieldVisitor& v) override;

 protected:
  Graphic() = default;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace spire
