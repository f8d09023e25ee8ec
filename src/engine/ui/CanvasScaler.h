#pragma once
// Sets the scale factor of the canvas on its object so that layouts authored for a reference
// resolution fit any screen. With ScaleWithScreenSize and MatchWidthOrHeight the factor is
// 2^lerp(log2(w / refW), log2(h / refH), match): match 0 follows the width, 1 the height.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace spire {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler final : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;                    // ConstantPixelSize
  Vector2 referenceResolution{1080, 1920};  // ScaleWithScreenSize, pixels
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0 width .. 1 height

  // The factor for a screen of this size.
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;
  void Apply();  // sets the canvas's factor for the current screen

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace spire
