#pragma once
// Clipping of children to a rectangle, for drawing and for the pointer. Mask clips to its own
// rectangle (the shape of its graphic is not used) and may hide its own graphic; RectMask2D
// clips without a graphic. Rotated masks clip to their screen-aligned bounds.

#include "engine/core/Component.h"

namespace spire {

class Mask final : public Component {
 public:
  bool showMaskGraphic = true;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class RectMask2D final : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace spire
