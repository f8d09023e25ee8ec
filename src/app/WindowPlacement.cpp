/*
 * Carries a window's placement between the preferences store and the screen. Load overlays stored
 * values on the caller's defaults, FitTo returns a copy adjusted to the given displays, and Save
 * writes the fields back. An x or y alone counts as no position.
 */
#include "app/WindowPlacement.h"

#include "engine/core/Preferences.h"

#include <algorithm>

namespace spire {
namespace {

constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kFullscreen = "WindowFullscreen";

}  // namespace

WindowPlacement WindowPlacement::Load(const WindowPlacement& defaults) {
  WindowPlacement p = defaults;
  // A size is taken only as a pair, so a stored width never mixes with a default height.
  if (PlayerPrefs::HasKey(kWidth) && PlayerPrefs::HasKey(kHeight)) {
    p.width = std::max(kMinSize, PlayerPrefs::GetInt(kWidth, defaults.width));
    p.height = std::max(kMinSize, PlayerPrefs::GetInt(kHeight, defaults.height));
  }
  if (PlayerPrefs::HasKey(kX) && PlayerPrefs::HasKey(kY)) {
    p.x = PlayerPrefs::GetInt(kX);
    p.y = PlayerPrefs::GetInt(kY);
  }
  p.fullscreen = PlayerPrefs::GetInt(kFullscreen, defaults.fullscreen ? 1 : 0) != 0;
  return p;
}

void WindowPlacement::Save() const {
  PlayerPrefs::Batch batch;
  PlayerPrefs::SetInt(kWidth, width);
  PlayerPrefs::SetInt(kHeight, height);
  // Without a position, X and Y keys stored earlier stay as they are.
  if (x && y) {
    PlayerPrefs::SetInt(kX, *x);
    PlayerPrefs::SetInt(kY, *y);
  }
  PlayerPrefs::SetInt(kFullscreen, fullscreen ? 1 : 0);
}

WindowPlacement WindowPlacement::FitTo(const std::vector<ScreenBox>& displays) const {
  WindowPlacement p = *this;
  if (displays.empty()) return p;
  int maxW = 0, maxH = 0;
  for (const ScreenBox& d : displays) {
    maxW = std::max(maxW, d.w);
    maxH = std::max(maxH, d.h);
  }
  p.width = std::clamp(p.width, kMinSize, std::max(kMinSize, maxW));
  // The inner max keeps the upper bound from falling below kMinSize, which std::clamp requires.
  p.height = std::clamp(p.height, kMinSize, std::max(kMinSize, maxH));
  if (p.x && p.y) {
    // The top strip of the window (where the title bar is) must be on some display.
    bool seen = false;
    for (const ScreenBox& d : displays) {
      int left = std::max(*p.x, d.x), right = std::min(*p.x + p.width, d.x + d.w);
      bool rowInside = *p.y >= d.y && *p.y < d.y + d.h;
      // With a display spanning 0 to 1920, a 540-wide window at x 1850 shows 70 points, under 100,
      // so its position is dropped.
      if (rowInside && right - left >= std::min(kMinVisible, p.width)) seen = true;
    }
    if (!seen) p.x = p.y = std::nullopt;
  }
  return p;
}

}  // namespace spire
