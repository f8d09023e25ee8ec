/*
 * Adds one coloured quad covering the element's rectangle, or nothing when there is no
 * RectTransform.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace spire {

void RawImage::PopulateMesh(UIMesh& mesh, const MeshContext&) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->GetRect();
  mesh.SetTexture(texture);
  // Pixel rows run down the picture, so v = 1 - y.
  Vector2 uvMin{uvRect.x, 1 - uvRect.y};
  // The full uvRect (0, 0, 1, 1) gives v = 1 at the quad's bottom and v = 0 at its top.
  Vector2 uvMax{uvRect.x + uvRect.z, 1 - (uvRect.y + uvRect.w)};
  mesh.AddQuad({r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, uvMin, uvMax, color);
}

void RawImage::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  v.Field("texture", texture);
  v.Field("uvRect", uvRect);
}

}  // namespace spire
