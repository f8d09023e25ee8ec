/*
 * Steps the world undrawn to just before the wanted time, then draws one frame offscreen, reads it
 * back and saves it as a PNG. Create has to come first, since it makes the framebuffer that
 * Capture draws into and sets the screen size. Capture passes the pixels to WritePng, which needs
 * no GL and can be used alone.
 */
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

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace spire {

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // Encoded in memory first: the encoder's own file writing does not notice a short write.
  std::vector<std::uint8_t> png;
  // The encoder takes a plain function pointer, so the lambda captures nothing and gets the vector
  // through the context argument.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4) || png.empty())
    return fail("the picture could not be encoded");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return fail(std::strerror(errno));
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  int writeErrno = errno;
  // Buffered bytes may fail to reach the disk only at the flush or the close, so both count. The
  // call stands before "&& ok" so that it runs even after an earlier failure.
  ok = std::fflush(f) == 0 && ok;
  if (!ok && writeErrno == 0) writeErrno = errno;
  ok = std::fclose(f) == 0 && ok;
  if (!ok && writeErrno == 0) writeErrno = errno;
  if (!ok) {
    std::error_code ec;
    // Only a regular file is removed; a device given as the path stays.
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    return fail(std::string("the file could not be written completely: ") + std::strerror(writeErrno));
  }
  return true;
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
  // The last frame is left for the drawing below. With a clock starting at 0 and a target of 2 s,
  // 119 frames run here and the 120th is drawn. The small slack keeps rounding from adding a
  // frame.
  while (frames_ + 1 < maxFrames && world.GetClock().time + kHeadlessFrameSeconds < target - 1e-6) {
    world.Frame(kHeadlessFrameSeconds);
    ++frames_;
  }
  if (render) render->SetDrawing(true);
  // Bound before the frame runs, so that the picture lands in the framebuffer that ReadPixels
  // reads.
  gl_->Bind();
  world.Frame(kHeadlessFrameSeconds);
  ++frames_;
  std::vector<std::uint8_t> pixels = gl_->ReadPixels();
  std::string error;
  if (!WritePng(path, gl_->Width(), gl_->Height(), pixels.data(), &error)) {
    Log::Error("screenshot: cannot write {}: {}", path, error);
    return false;
  }
  Log::Info("screenshot: {} ({}x{}, game time {:.2f} s, {} frames)", path, gl_->Width(), gl_->Height(),
            world.GetClock().time, frames_);
  return true;
}

}  // namespace spire
