#pragma once
// A light. The renderer lights the scene with one directional light (the brightest enabled
// one of the world) plus the ambient colour; point lights are accepted so that content can
// carry them (intensity and position are read and animated by game code) but add no light.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Vector.h"

#include <vector>

namespace spire {

enum class LightType { Directional = 0, Point = 1 };

class Light : public Component {
 public:
  ~Light() override;
  void VisitFields(FieldVisitor& v) override;

  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;  // 0..8
  float range = 10;     // point lights, world units

  // The directional light the renderer uses for `world` (the current one when null).
  static Light* MainDirectional(const World* world = nullptr);
  // The direction the light travels (its transform's forward).
  Vector3 Direction() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace spire
