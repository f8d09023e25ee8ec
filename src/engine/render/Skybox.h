#pragma once
// The sky a camera draws behind everything when it clears to the sky. Sky materials use the
// "Sky" shader (a gradient from "_GroundColor" through "_HorizonColor" to "_SkyColor", with a
// sun disc in the main light's direction).

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

#include <memory>

namespace spire {

class Camera;

class Skybox : public Component {
 public:
  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    v.Field("material", material);
  }
  std::shared_ptr<Material> material;

  // The sky material `camera` draws: its own enabled Skybox, else the scene's sky; may be none.
  static std::shared_ptr<Material> For(const Camera& camera);
};

}  // namespace spire
