/*
 * Keeps a mesh name and the mesh it stands for in step. Setting a primitive or loading a changed
 * name only marks the mesh stale; GetMesh then looks it up when drawing or bounds first ask for
 * it. SetMesh bypasses the lookup with a mesh given directly.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace spire {

void MeshRenderer::VisitFields(FieldVisitor& v) {
  Renderer::VisitFields(v);
  const std::string before = meshName_;
  v.Field("mesh", meshName_);
  // Visiting with an unchanged name must not mark it stale, or a mesh given through SetMesh would
  // be replaced by a lookup.
  if (meshName_ != before) meshStale_ = true;
}

void MeshRenderer::SetPrimitive(PrimitiveType type) {
  meshName_ = Primitives::Name(type);
  meshStale_ = true;
  mesh_ = nullptr;
  InvalidateBounds();
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  meshName_ = mesh_ ? mesh_->name : std::string();
  meshStale_ = false;
  InvalidateBounds();
}

const std::shared_ptr<Mesh>& MeshRenderer::GetMesh() {
  // A mesh name set from data is resolved on first use (and again when the field changed).
  if (meshStale_) {
    // Cleared before the lookup, so an unknown name warns once rather than on each call.
    meshStale_ = false;
    auto type = Primitives::FromName(meshName_);
    if (type) {
      mesh_ = Primitives::Shared(*type);
    } else {
      mesh_ = nullptr;
      if (!meshName_.empty()) Log::Warning("{}: no primitive mesh named \"{}\"", Name(), meshName_);
    }
    InvalidateBounds();
  }
  return mesh_;
}

Bounds MeshRenderer::LocalBounds() {
  const auto& mesh = GetMesh();
  return mesh ? mesh->LocalBounds() : Bounds();
}

GameObject* CreatePrimitiveObject(PrimitiveType type, const std::string& name, Transform* parent,
                                  std::shared_ptr<Material> material) {
  World* world = World::Current();
  if (!world) return nullptr;
  GameObject* go = world->CreateGameObject(name, parent);
  auto* r = go->AddComponent<MeshRenderer>();
  r->SetPrimitive(type);
  // Without a material the renderer keeps its own default choice.
  if (material) r->SetSharedMaterial(std::move(material));
  return go;
}

}  // namespace spire
