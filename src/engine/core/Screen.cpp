/*
 * Keeps one process-wide screen size and dpi; sizes below 1 are raised to 1, so SetSize(0, -5)
 * stores 1 by 1.
 */
#include "engine/core/Screen.h"

namespace spire {
namespace {
int gWidth = 1080;
int gHeight = 1920;
float gDpi = 160.0f;
}  // namespace

int Screen::Width() { return gWidth; }
int Screen::Height() { return gHeight; }
void Screen::SetSize(int width, int height) {
  gWidth = width > 0 ? width : 1;
  gHeight = height > 0 ? height : 1;
}
float Screen::Dpi() { return gDpi; }
void Screen::SetDpi(float dpi) { gDpi = dpi; }

}  // namespace spire
