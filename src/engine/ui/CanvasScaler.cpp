/*
 * Turns a screen size into one scale factor and hands it to the Canvas on the same object. The
 * factor is computed apart from the screen query, so it can be asked for any size.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflection.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace spire {

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // A zero or negative size would break the divisions or the logarithms below, so the factor falls
  // back to 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
  const float rx = w / referenceResolution.x;
  const float ry = h / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(rx, ry);
    case ScreenMatchMode::Shrink:
      return std::max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      const float m = Mathf::Clamp01(matchWidthOrHeight);
      // Blending logarithms treats doubling and halving evenly: ratios 2 and 0.5 at match 0.5 give
      // 2^0 = 1, where a plain average would give 1.25.
      return std::pow(2.0f, Mathf::LerpUnclamped(std::log2(rx), std::log2(ry), m));
    }
  }
}

void CanvasScaler::Apply() {
  if (!IsEnabled()) return;
  if (Canvas* c = GetComponent<Canvas>()) {
    c->SetScaleFactor(
        ComputeScaleFactor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
  }
}

void CanvasScaler::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("uiScaleMode", uiScaleMode);
  v.Field("scaleFactor", scaleFactor);
  v.Field("referenceResolution", referenceResolution);
  v.Field("screenMatchMode", screenMatchMode);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace spire
