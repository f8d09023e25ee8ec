#pragma once
// Keeps a panel of a fixed design size inside its parent: the element is scaled down uniformly
// (never up) until its rectangle fits, so a portrait layout stays whole on a landscape screen.

#include "engine/core/Component.h"

namespace Brenvik::Core {

class UIFitScale : public spire::Component {
 public:
  float margin = 20;  // canvas units kept free around the element

  void Fit();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
};

}  // namespace Brenvik::Core
