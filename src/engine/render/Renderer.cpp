/*
 * Keeps the list of enabled renderers and answers what each one draws with and where it is.
 * OnEnable and OnDisable maintain the list, which the render subsystem walks to cull and draw.
 * Material lookups fall back to a shared default, and world bounds are cached until the transform
 * changes.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"

#include <map>

namespace spire {
namespace {
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> all;
  return all;
}
}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
  // OnDisable normally unregisters; this covers objects that never left the registry.
  if (registryIndex >= 0) {
    auto& all = Registry();
    // Removes in constant time by moving the last entry into the gap: taking B out of A, B, C
    // leaves A, C, with C's index now 1. The rule to keep is that all[i]->registryIndex equals i.
    // If this renderer is itself the last, it is copied onto itself and then popped.
    all[registryIndex] = all.back();
    all[registryIndex]->registryIndex = registryIndex;
    all.pop_back();
    registryIndex = -1;
  }
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

// Tests against the cameras as they are now and leaves the flag behind IsVisible untouched.
bool Renderer::IsVisibleToAnyCamera() {
  if (!IsActiveAndEnabled()) return false;
  Mesh* mesh = DrawMesh();
  if (!mesh || mesh->Indices().empty()) return false;
  const Bounds bounds = WorldBounds();
  for (Camera* camera : Camera::AllCameras(GetWorld())) {
    if (!camera->IsActiveAndEnabled() || !camera->cullingMask.Contains(gameObject()->Layer())) continue;
    const Rect pixels = camera->PixelRect();
    if (pixels.width < 1 || pixels.height < 1) continue;
    const Matrix4x4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    if (Frustum::FromMatrix(viewProjection).Intersects(bounds)) return true;
  }
  return false;
}

void Renderer::OnEnable() {
  if (registryIndex >= 0) return;
  registryIndex = static_cast<int>(Registry().size());
  Registry().push_back(this);
}

void Renderer::OnDisable() {
  // Cleared here because a renderer off the list is no longer reached by the subsystem's reset and
  // would stay marked as seen.
  visible_ = false;
  if (registryIndex < 0) return;
  auto& all = Registry();
  all[registryIndex] = all.back();
  all[registryIndex]->registryIndex = registryIndex;
  all.pop_back();
  registryIndex = -1;
}

void Renderer::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("material", material_);
  v.Field("sortingOrder", sortingOrder);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // The new material counts as shared, so the next GetMaterial call clones again instead of
  // changing it for its other users.
  ownMaterial_ = false;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
  if (!ownMaterial_) {
    material_ = EffectiveMaterial()->Clone();
    ownMaterial_ = true;
  }
  return material_;
}

void Renderer::AppendInstances(std::vector<DrawInstance>& out, const Quaternion& /*cameraRotation*/) {
  out.push_back({transform()->LocalToWorldMatrix(), Color::White()});
}

Bounds Renderer::LocalBounds() { return Bounds(); }

Bounds Renderer::WorldBounds() {
  if (BoundsInWorldSpace()) return LocalBounds();
  Transform* t = transform();
  const Matrix4x4& m = t->LocalToWorldMatrix();  // cleans the transform, so the stamp is current
  // The stamp stands for the transform state the cached box was made from. InvalidateBounds sets
  // it to ~0u to force a new box, and kinds whose bounds follow fields recompute on each call.
  if (boundsStamp_ != t->ChangeStamp() || BoundsFollowFields()) {
    worldBounds_ = TransformBounds(LocalBounds(), m);
    boundsStamp_ = t->ChangeStamp();
  }
  return worldBounds_;
}

std::shared_ptr<Material> Renderer::EffectiveMaterial() {
  return material_ ? material_ : DefaultMaterial(DefaultMaterialName());
}

std::shared_ptr<Material> DefaultMaterial(const std::string& name) {
  // One material per name, kept until the program ends, so all renderers without a material of
  // their own share it.
  static std::map<std::string, std::shared_ptr<Material>> made;
  auto& m = made[name];
  if (m) return m;
  std::string path = "Materials/" + name;
  // Checks that the file exists before loading; a missing file, or one that fails to load, leads
  // to a material built from a shader below.
  if (!Resources::Resolve(path, {".json"}).empty()) m = Resources::Load<Material>(path);
  if (!m) {
    m = Material::Create(Shader::Find(name == "Default" ? "Lit" : name), name);
    if (name == "Default") m->SetColor(Color(0.8f, 0.8f, 0.8f, 1));
  }
  return m;
}

}  // namespace spire
