/*
 * Keeps a list of the enabled lights, filled and emptied by OnEnable and OnDisable, from which
 * MainDirectional picks one for a world.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace spire {
namespace {
std::vector<Light*>& Registry() {
  static std::vector<Light*> all;
  return all;
}
}  // namespace

// Repeats the removal in OnDisable so that the list cannot keep a pointer to a destroyed light;
// erasing an absent one does nothing.
Light::~Light() { std::erase(Registry(), this); }

void Light::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("lightType", type);  // "type" names the component in templates
  v.Field("color", color);
  v.Field("intensity", intensity);
  v.Field("range", range);
}

void Light::OnEnable() {
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}
void Light::OnDisable() { std::erase(Registry(), this); }

Light* Light::MainDirectional(const World* world) {
  if (!world) world = World::Current();
  Light* best = nullptr;
  for (Light* l : Registry()) {
    if (l->GetWorld() != world || l->type != LightType::Directional) continue;
    // The strict comparison keeps the light registered first when intensities are equal.
    if (!best || l->intensity > best->intensity) best = l;
  }
  return best;
}

Vector3 Light::Direction() const { return transform()->Forward(); }

}  // namespace spire
