#pragma once
// Easing curves for tweens: map progress 0..1 to eased progress (0 at 0, 1 at 1). The back
// eases leave 0..1 on the way (in-back dips below 0 first, out-back overshoots 1 before it
// settles).

#include <string_view>

namespace spire {

enum class Ease : int {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t);  // t is clamped to 0..1
// Names as written in templates: "Linear", "OutQuad", "OutBack" ... (case-insensitive).
bool EaseFromName(std::string_view name, Ease& out);
std::string_view EaseName(Ease ease);

}  // namespace spire
