#pragma once
// A texture drawn over the rectangle (downloaded pictures, render targets). uvRect picks the
// part shown: x, y, width, height in 0..1 with the origin at the picture's bottom left.

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace spire {

class RawImage : public Graphic {
 public:
  RawImage() = default;

  std::shared_ptr<Texture> texture;
  Vector4 uvRect{0, 0, 1, 1};

  void PopulateMesh(UIMesh& mesh, const MeshContext& context) const override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace spire
