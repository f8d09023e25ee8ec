#pragma once
// A GL context with an offscreen framebuffer of a given size, for screenshots, tests and
// benchmarks: a hidden SDL window carries the context (under X, Xvfb, or SDL's offscreen
// driver without any display). Tries OpenGL 3.3 core, then GLES 3.0 unless one is asked for.
// While it lives the context is current and marked alive for the GL resource owners.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace spire {

enum class GlProfile { Any, Core33, Es30 };

class GlOffscreen {
 public:
  // Null, with the reason in `error`, when no context can be made.
  static std::unique_ptr<GlOffscreen> Create(int width, int height, GlProfile profile = GlProfile::Any,
                                             int samples = 4, std::string* error = nullptr);
  ~GlOffscreen();
  GlOffscreen(const GlOffscreen&) = delete;
  GlOffscreen& operator=(const GlOffscreen&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEs() const { return es_; }
  void Bind();  // draws go to the offscreen framebuffer
  // The picture as RGBA8 rows from the top down (resolving multisampling first).
  std::vector<std::uint8_t> ReadPixels();

 private:
  GlOffscreen() = default;
  bool MakeTargets(int samples);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0, height_ = 0;
  bool es_ = false;
  bool videoStarted_ = false;
  unsigned drawFramebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  unsigned resolveFramebuffer_ = 0, resolveColor_ = 0;
  int samples_ = 0;
};

}  // namespace spire
