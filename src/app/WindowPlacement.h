#pragma once
// Where the window was: its windowed size and position and whether it was fullscreen, kept in
// the preferences store between starts. Keys: "WindowWidth", "WindowHeight" (screen points),
// "WindowX", "WindowY" (screen points of the top-left corner; absent until the window has been
// placed once) and "WindowFullscreen" (0 or 1).
//
// A remembered position is used only when enough of the window lands on a display that is
// there now (a monitor may have gone); otherwise the window is centred. Sizes are kept within
// kMinSize and the largest display.

#include <optional>
#include <vector>

namespace spire {

struct ScreenBox {
  int x = 0, y = 0, w = 0, h = 0;
};

struct WindowPlacement {
  int width = 540, height = 960;
  std::optional<int> x, y;  // none: centred
  bool fullscreen = false;

  static constexpr int kMinSize = 160;     // screen points
  static constexpr int kMinVisible = 100;  // points of the title bar that must be on a display

  static WindowPlacement Load(const WindowPlacement& defaults);
  void Save() const;
  // Fits the placement to the displays there now: drops a position that is off every display,
  // shrinks a size larger than the largest display.
  WindowPlacement FitTo(const std::vector<ScreenBox>& displays) const;
};

}  // namespace spire
