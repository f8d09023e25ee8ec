/*
 * Turns blend parameters into clip weights in a buffer that the caller owns and sizes. Weights
 * chooses the rule by the kind of motion; 1D blends share between two neighbours, while 2D blends
 * let every child compete.
 */
#include "engine/animation/BlendTree.h"

#include <algorithm>

namespace spire::BlendTree {

// Needs children sorted by threshold. Thresholds 0, 2 and 6 with value 3 give t = 0.25, so the
// weights are 0, 0.75 and 0.25.
void Weights1D(const std::vector<BlendChild>& children, float value, float* w) {
  const std::size_t n = children.size();
  std::fill(w, w + n, 0.0f);
  if (n == 0) return;
  if (value <= children.front().threshold) {
    w[0] = 1;
    return;
  }
  if (value >= children.back().threshold) {
    w[n - 1] = 1;
    return;
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    float lo = children[i].threshold, hi = children[i + 1].threshold;
    if (value >= lo && value <= hi) {
      float t = hi > lo ? (value - lo) / (hi - lo) : 0.0f;
      w[i] = 1 - t;
      w[i + 1] = t;
      return;
    }
  }
}

void Weights2D(const std::vector<BlendChild>& children, Vector2 p, float* w) {
  const std::size_t n = children.size();
  if (n == 0) return;
  float total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Vector2 pi = children[i].position;
    float h = 1;
    for (std::size_t j = 0; j < n && h > 0; ++j) {
      if (j == i) continue;
      Vector2 edge = children[j].position - pi;
      float len2 = edge.SqrMagnitude();
      if (len2 <= 0) continue;  // two children at one spot share that spot
      // Influence falls from 1 at this child to 0 at the other, and the strictest neighbour
      // counts. For children at x = 0 and 1, a point at 0.25 gets 0.75 and 0.25.
      h = std::min(h, 1 - Vector2::Dot(p - pi, edge) / len2);
    }
    w[i] = std::max(h, 0.0f);
    total += w[i];
  }
  if (total > 0) {
    for (std::size_t i = 0; i < n; ++i) w[i] /= total;
    return;
  }
  // Far outside every band: the nearest child takes it all.
  std::size_t best = 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((children[i].position - p).SqrMagnitude() < (children[best].position - p).SqrMagnitude()) best = i;
  std::fill(w, w + n, 0.0f);
  w[best] = 1;
}

// A motion of kind None, or a clip index below 0, leaves the buffer untouched.
void Weights(const Motion& motion, float x, float y, float* w) {
  switch (motion.kind) {
    case Motion::Kind::None:
      return;
    case Motion::Kind::Clip:
      if (motion.clip >= 0) w[0] = 1;
      return;
    case Motion::Kind::Blend1D:
      Weights1D(motion.children, x, w);
      return;
    case Motion::Kind::Blend2D:
      Weights2D(motion.children, {x, y}, w);
      return;
  }
}

}  // namespace spire::BlendTree
