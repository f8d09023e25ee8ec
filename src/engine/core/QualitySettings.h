#pragma once
// The player's quality switches, kept in the preferences store so that they hold between
// starts. One place for the keys, so that the renderer, the window host and the settings
// screen agree:
//   "ShadowQuality"    int, the graphics quality: 0 low (no shadows, no effects, for weak
//                      machines), 1 high (default: shadows and effects), 2 high with the
//                      sharper shadow map. The renderer's shadows read the same key.
//   "FrameRateCap"     int, frames per second: 30, 60 (default) or 0 (uncapped: as fast as
//                      the display's vertical sync allows)
// A value outside these (a hand-edited store) reads as the default, with one log line.
// Overrides (command-line flags) change this run only and are not stored.

#include <optional>

namespace spire {

class QualitySettings {
 public:
  static constexpr const char* kGraphicsQualityKey = "ShadowQuality";
  static constexpr const char* kFrameRateCapKey = "FrameRateCap";
  static constexpr int kDefaultFrameRateCap = 60;

  static bool HighGraphics();            // shadows and effects are drawn
  static int GraphicsLevel();            // 0, 1 or 2 as stored, 0 when overridden low, at least 1 when high
  static void SetHighGraphics(bool on);  // 0, or 1 (a stored 2 stays 2)
  static int FrameRateCap();             // 30, 60 or 0 (uncapped)
  static bool SetFrameRateCap(int framesPerSecond);  // false (and nothing stored) for other values
  static bool ValidFrameRateCap(int framesPerSecond);

  // For this run only; none removes the override.
  static void OverrideHighGraphics(std::optional<bool> on);
  static void OverrideFrameRateCap(std::optional<int> framesPerSecond);
};

}  // namespace spire
