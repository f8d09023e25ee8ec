/*
 * Makes the rendering module known to the engine: first the loaders for shaders and materials,
 * then the component types under string names, each with its base type. Renderer is registered
 * ahead of the kinds that name it as their base, so keep that order when adding a new kind.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Skybox.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WaterSurface.h"

namespace spire {

void RegisterRenderTypes() {
  Shader::RegisterLoader();
  Material::RegisterLoader();
  TypeRegistry::Register<Camera, Component>("Camera");
  TypeRegistry::Register<Renderer, Component>("Renderer");
  TypeRegistry::Register<MeshRenderer, Renderer>("MeshRenderer");
  TypeRegistry::Register<WaterSurface, Renderer>("WaterSurface");
  // ParticleBurst also registers four methods by name; the strings are separate from the C++
  // names, so renaming a method does not change the name it is registered under.
  TypeRegistry::Register<ParticleBurst, Renderer>("ParticleBurst")
      .Method("Play", &ParticleBurst::Play)
      .Method("Stop", &ParticleBurst::Stop)
      .Method("Clear", &ParticleBurst::Clear)
      .Method("Emit", &ParticleBurst::Emit);
  TypeRegistry::Register<TextMesh, Renderer>("TextMesh");
  TypeRegistry::Register<Light, Component>("Light");
  TypeRegistry::Register<Skybox, Component>("Skybox");
  TypeRegistry::Register<RenderSettings, Component>("RenderSettings");
}

}  // namespace spire
