#pragma once
// --screenshot FILE.png --at-seconds T: runs the game offscreen in fixed 1/60 s frames without
// drawing until game time T, draws that frame into an offscreen framebuffer and writes it as a
// PNG. Needs a GL context (a display, Xvfb, or SDL's offscreen driver) but no window on screen.

#include "engine/render/GlOffscreen.h"

#include <memory>
#include <string>

namespace spire {

class World;

class ScreenshotTarget {
 public:
  // Makes the GL context and framebuffer (and sets the screen size); null with `error` filled.
  static std::unique_ptr<ScreenshotTarget> Create(int width, int height, std::string* error);

  // Runs `world` up to game time `atSeconds` (at least one frame), draws that frame and writes
  // it to `path`. False (logged) when the file cannot be written.
  bool Capture(World& world, float atSeconds, const std::string& path);
  int FramesRun() const { return frames_; }

 private:
  std::unique_ptr<GlOffscreen> gl_;
  int frames_ = 0;
};

// Writes RGBA8 rows (top down) as a PNG. False with `error` filled when the file cannot be
// written completely (a full disk, say); no partial file is left behind then.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
              std::string* error = nullptr);

}  // namespace spire
