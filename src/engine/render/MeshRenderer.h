#pragma once
// Draws a mesh with a material at its object's transform. Templates name a procedural
// primitive: {"type": "MeshRenderer", "mesh": "Box", "material": "@Materials/Stone"}; code may
// give any mesh with SetMesh.

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace spire {

class GameObject;
class Transform;

class MeshRenderer : public Renderer {
 public:
  void VisitFields(FieldVisitor& v) override;

  // The primitive's name ("Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"); an unknown
  // name is logged once and draws nothing.
  const std::string& MeshName() const { return meshName_; }
  void SetPrimitive(PrimitiveType type);
  void SetMesh(std::shared_ptr<Mesh> mesh);
  const std::shared_ptr<Mesh>& GetMesh();

  Mesh* DrawMesh() override { return GetMesh().get(); }
  Bounds LocalBounds() override;

 private:
  std::string meshName_ = "Box";
  bool meshStale_ = true;  // meshName_ changed since mesh_ was looked up by it
  std::shared_ptr<Mesh> mesh_;
};

// A new object with a mesh renderer showing the primitive (no collider), under `parent`.
GameObject* CreatePrimitiveObject(PrimitiveType type, const std::string& name, Transform* parent = nullptr,
                                  std::shared_ptr<Material> material = nullptr);

}  // namespace spire
