#pragma once
// What an animator state plays: nothing, one clip, or a blend tree that weights several clips by
// one float parameter (1D) or two (2D, freeform: gradient-band interpolation over the children's
// positions). Weights always sum to 1; a child sitting exactly at the parameter value gets 1.

#include "engine/core/Vector.h"

#include <string>
#include <vector>

namespace spire {

struct BlendChild {
  int clip = -1;        // index into the controller's clip list
  float threshold = 0;  // 1D position
  Vector2 position;     // 2D position
};

struct Motion {
  enum class Kind { None, Clip, Blend1D, Blend2D };
  Kind kind = Kind::None;
  int clip = -1;  // Kind::Clip
  std::string parameterX, parameterY;
  int parameterXIndex = -1, parameterYIndex = -1;  // resolved by the controller
  std::vector<BlendChild> children;                // 1D children are kept sorted by threshold

  int ClipCount() const {
    return kind == Kind::Clip ? (clip >= 0 ? 1 : 0) : static_cast<int>(children.size());
  }
};

namespace BlendTree {

// `thresholds` ascending. Below the first threshold the first child has weight 1, above the last
// the last one; in between, the two neighbours share linearly.
void Weights1D(const std::vector<BlendChild>& children, float value, float* weightsOut);
// Freeform cartesian: each child's influence falls linearly toward every other child.
void Weights2D(const std::vector<BlendChild>& children, Vector2 value, float* weightsOut);
// The weights of a motion's clips for the given parameter values (one weight for a clip).
void Weights(const Motion& motion, float x, float y, float* weightsOut);

}  // namespace BlendTree
}  // namespace spire
