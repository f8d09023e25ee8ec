#pragma once
// The ground piece of the tower.

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

#include <vector>

// The ground piece: its facade renderers. Its trigger readies the run.
class FirstFloor : public spire::Component {
 public:
  std::vector<spire::Ref<spire::Renderer>> matBuilding;

  void VisitFields(spire::FieldVisitor& v) override;
  void OnTriggerEnter(spire::Collider* other) override;
  static void Register();
};
