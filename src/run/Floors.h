#pragma once
// The component of every floor piece: its height, the facade renderers and the revive point.

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

#include <vector>

class Floors : public spire::Component {
 public:
  float height = 10;                                     // the next piece stands this much higher
  std::vector<spire::Ref<spire::Renderer>> matBuilding;  // take the run's facade material
  spire::Ref<spire::Transform> revivePoint;              // where a revived hero stands, and its facing

  spire::Transform* GetRevivePoint() const { return revivePoint.Get(); }
  spire::Vector3 GetRevivePosition() const;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;
};
