#pragma once
// Base of everything drawn in the 3D scene: a material, world bounds for culling, and whether
// any camera saw it in the last rendered frame. Renderers register themselves while enabled
// and active; the render subsystem culls and draws the ones of its world.

#include "engine/core/BoundsMath.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace spire {

class Mesh;

// One copy of a renderer's mesh to draw: a model matrix and a colour multiplied into the
// material's (particles use it per particle).
struct DrawInstance {
  Matrix4x4 model;
  Color color = Color::White();
};

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  void VisitFields(FieldVisitor& v) override;

  // The material shared with every renderer that uses it (none draws with the default).
  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
  // This renderer's own material: on the first call a copy of the shared one replaces it, so
  // that changes stay on this renderer. A renderer without a material gets the default's copy.
  std::shared_ptr<Material> GetMaterial();
  // What is drawn: the material, or the kind's default when none is set.
  std::shared_ptr<Material> EffectiveMaterial();
  bool HasOwnMaterial() const { return ownMaterial_; }

  // Seen by at least one camera in the last rendered frame (also when drawing is off).
  bool IsVisible() const { return visible_; }
  // Inside the view of at least one enabled camera of its world now, tested on demand (no frame
  // needs to have been rendered): active and enabled, something to draw, on a layer the camera
  // draws, and its bounds inside the camera's frustum.
  bool IsVisibleToAnyCamera();
  // World-space box around what is drawn.
  Bounds WorldBounds();

  int sortingOrder = 0;  // transparent renderers with a higher order draw later

  // ---- for the render subsystem
  virtual Mesh* DrawMesh() = 0;  // null: nothing to draw this frame
  // Instances to draw for a camera with this rotation; the default is one at the object's
  // transform (camera-facing kinds turn their instances towards the camera).
  virtual void AppendInstances(std::vector<DrawInstance>& out, const Quaternion& cameraRotation);
  // The box around the mesh in the object's own space.
  virtual Bounds LocalBounds();
  // "Materials/<name>" drawn when no material is set.
  virtual const char* DefaultMaterialName() const { return "Default"; }
  // True for kinds whose local bounds follow public fields (text, water): no caching then.
  virtual bool BoundsFollowFields() const { return false; }
  // When true the bounds are already in world space (particles simulated in world space).
  virtual bool BoundsInWorldSpace() const { return false; }
  void SetVisible(bool visible) { visible_ = visible; }
  // Call after the local bounds changed (a new mesh or text).
  void InvalidateBounds() { boundsStamp_ = ~0u; }
  int registryIndex = -1;

  // Enabled, active renderers of every world, in no particular order.
  static const std::vector<Renderer*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> material_;
  bool ownMaterial_ = false;
  bool visible_ = false;
  Bounds worldBounds_;
  std::uint32_t boundsStamp_ = ~0u;
};

// "Materials/<name>", or when that is missing a plain material of the shader with the same
// name (the "Default" material is a light grey lit one). Never null.
std::shared_ptr<Material> DefaultMaterial(const std::string& name = "Default");

}  // namespace spire
