#include "app/Screenshot.h"

#include "app/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/RenderSubsystem.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace spire {

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba) {
  return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

std::unique_ptr<ScreenshotTarget> ScreenshotTarget::Create(int width, int height, std::string* error) {
  auto gl = GlOffscreen::Create(width, height, GlProfile::Any, 4, error);
  if (!gl) return nullptr;
  std::unique_ptr<ScreenshotTarget> t(new ScreenshotTarget());
  t->gl_ = std::move(gl);
  Screen::SetSize(width, height);
  return t;
}

bool ScreenshotTarget::Capture(World& world, float atSeconds, const std::string& path) {
  auto* render = world.GetSubsystem<RenderSubsystem>();
  // The frames before the picture only simulate; drawing them would cost time for nothing.
  if (render) render->SetDrawing(false);
  frames_ = 0;
  const double target = std::max(0.0f, atSeconds);
  // Game time stands still while the game is paused; real time bounds the wait then.
  const int maxFrames = static_cast<int>(target / kHeadlessFrameSeconds + 0.5);
  while (frames_ + 1 < maxFrames && world.GetClock().time + kHeadlessFrameSeconds < target - 1e-6) {
    world.Frame(kHeadlessFrameSeconds);
    ++frames_;
  }
  if (render) render->SetDrawing(true);
  gl_->Bind();
  world.Frame(kHeadlessFrameSeconds);
  ++frames_;
  std::vector<std::uint8_t> pixels = gl_->ReadPixels();
  if (!WritePng(path, gl_->Width(), gl_->Height(), pixels.data())) {
    Log::Error("screenshot: cannot write {}", path);
    return false;
  }
  Log::Info("screenshot: {} ({}x{}, game time {:.2f} s, {} frames)", path, gl_->Width(), gl_->Height(),
            world.GetClock().time, frames_);
  return true;
}

}  // namespace spire
