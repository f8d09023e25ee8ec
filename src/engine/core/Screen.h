#pragma once
// Size of the screen (window or headless surface) in pixels.

namespace spire {

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);  // set by the host
  static float Dpi();
  static void SetDpi(float dpi);
};

}  // namespace spire
