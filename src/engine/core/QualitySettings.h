#pragma once
// The player's quality switches, kept in the preferences store so that they hold between
// starts. One place for the keys, so that the renderer, the window host and the settings
// screen agree:
//   "GraphicsQuality"  int, 1 high (default: shadows and effects on), 0 low (both off, for
//                      weak machines)
//   "FrameRateCap"     int, frames per second: 30, 60 (default) or 0 (uncapped: as fast as
//                      the display's vertical sync allows)
// A value outside these (a hand-edited store) reads as the default, with one log line.
// Overrides (command-line flags) change this run only and are not stored.

#include <optional>

namespace spire {

class QualitySettings {
 public:
  static constexpr const char* kGraphicsQualityKey = "GraphicsQuality";
  static constexpr const char* kFrameRateCapKey = "FrameRateCap";
  static constexpr int kDefaultFrameRateCap = 60;

  static bool HighGraphics();  // shadows and effects are drawn
  static void SetHighGraphics(bool on);
  static int FrameRateCap();                         // 30, 60 or 0 (uncapped)
  static bool SetFrameRateCap(int framesPerSecond);  // false (and nothing stored) for other values
  static bool ValidFrameRateCap(int framesPerSecond);

  // For this run only; none removes the override.
  static void OverrideHighGraphics(std::optional<bool> on);
  static void OverrideFrameRateCap(std::optional<int> framesPerSecond);
};

}  // namespace spire
