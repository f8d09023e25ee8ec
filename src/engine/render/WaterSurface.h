#pragma once
// An animated sheet of water in the object's x-z plane. The "Water" shader moves the vertices
// with travelling waves ("_WaveHeight" world units, "_WaveLength", "_WaveSpeed" units per
// second) and shades deep and shallow colours with a moving glint; the object is moved up and
// down by game code (the rising ocean).

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace spire {

class WaterSurface : public Renderer {
 public:
  void VisitFields(FieldVisitor& v) override;

  Vector2 size = {400, 400};  // world units along x and z
  int cells = 96;             // grid squares per side (more: smoother waves), 1..512

  // Height of the surface above the object at local (x, z) and game time `t`, matching the
  // shader with the material's wave settings.
  float WaveHeightAt(Vector2 local, float t);

  Mesh* DrawMesh() override;
  Bounds LocalBounds() override;
  bool BoundsFollowFields() const override { return true; }
  const char* DefaultMaterialName() const override { return "Water"; }

 private:
  void Rebuild();
  std::shared_ptr<Mesh> mesh_;
  Vector2 builtSize_;
  int builtCells_ = 0;
};

}  // namespace spire
