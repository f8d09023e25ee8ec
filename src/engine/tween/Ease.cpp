/*
 * Computes easing curves from closed formulas and converts eases to names and back. It keeps no
 * changing state; the name table and the enum are tied together by position alone.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Mathf.h"

#include <array>
#include <cctype>
#include <cmath>

namespace spire {
namespace {

constexpr float kBack = 1.70158f;  // overshoot of the back eases (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;

// Indexed by the enum's value, so the order must match Ease: InOutQuad is 3 in both. A new ease
// needs an entry at the same place.
constexpr std::array<std::string_view, 16> kNames = {
    "Linear",   "InQuad",     "OutQuad", "InOutQuad", "InCubic",   "OutCubic", "InOutCubic", "InQuint",
    "OutQuint", "InOutQuint", "InSine",  "OutSine",   "InOutSine", "InBack",   "OutBack",    "InOutBack"};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  // What is left of the progress. An out curve is its in curve mirrored, 1 - f(u): OutQuad at 0.25
  // gives 1 - 0.75 * 0.75 = 0.4375.
  const float u = 1 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InOutQuad:
      // The factor makes both halves meet at 0.5: 2 * 0.5 * 0.5 = 0.5. The cubic and quintic forms
      // need 4 and 16 for the same reason.
      return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1 - u * u * u * u * u;
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * t * t * t * t * t : 1 - 16 * u * u * u * u * u;
    case Ease::InSine:
      return 1 - std::cos(t * Mathf::kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * Mathf::kPi * 0.5f);
    case Ease::InOutSine:
      return 0.5f * (1 - std::cos(t * Mathf::kPi));
    case Ease::InBack:
      // Negative while t is below kBack / (kBack + 1), about 0.63; at 0.5 it gives about -0.088.
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack:
      return 1 + u * u * (-(kBack + 1) * u + kBack);
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float s = 2 * t;
        return 0.5f * s * s * ((kBackInOut + 1) * s - kBackInOut);
      }
      // Here s runs from -1 to 0. At t = 0.5 the bracket is -1 + 2 = 1, so the result is 0.5 and
      // joins the first half.
      float s = 2 * t - 2;
      return 0.5f * (s * s * ((kBackInOut + 1) * s + kBackInOut) + 2);
    }
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

// `out` is left untouched when no name matches, so a caller can preset a default.
bool EaseFromName(std::string_view name, Ease& out) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (SameLetters(kNames[i], name)) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

std::string_view EaseName(Ease ease) {
  // A negative value turns into a huge index here and so also ends up as "Linear".
  auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

}  // namespace spire
