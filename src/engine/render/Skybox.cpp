/*
 * Falls through to the current render settings' sky when the camera's own Skybox is missing,
 * disabled or has no material.
 */
#include "engine/render/Skybox.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace spire {

std::shared_ptr<Material> Skybox::For(const Camera& camera) {
  if (auto* sky = camera.GetComponent<Skybox>(); sky && sky->IsEnabled() && sky->material)
    return sky->material;
  return RenderSettings::Current().skybox;
}

}  // namespace spire
