#pragma once
// A sprite (or a plain colour without one) drawn over the rectangle:
//   Simple  the sprite stretched (or fitted, with preserveAspect);
//   Sliced  the sprite's border keeps its size, the middle stretches (Tiled draws the same);
//   Filled  only the part given by the fill amount: Horizontal (origin 0 left, 1 right),
//           Vertical (0 bottom, 1 top), Radial90 (corner 0 bottom-left, 1 top-left,
//           2 top-right, 3 bottom-right), Radial180 (edge 0 bottom, 1 left, 2 top, 3 right),
//           Radial360 (start 0 bottom, 1 right, 2 top, 3 left), clockwise or not.

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace spire {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
 public:
  Image() = default;

  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;  // Sliced: draw the middle
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float pixelsPerUnitMultiplier = 1;  // Sliced: border pixels per canvas unit

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

  void PopulateMesh(UIMesh& mesh, const MeshContext& context) const override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void AddSimple(UIMesh& mesh, Rect r) const;
  void AddSliced(UIMesh& mesh, Rect r) const;
  void AddFilled(UIMesh& mesh, Rect r) const;

  float fillAmount_ = 1;
};

}  // namespace spire
