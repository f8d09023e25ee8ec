#pragma once
// The desktop window: an SDL2 window in portrait (540 × 960 by default), resizable, F11 for
// fullscreen, high-DPI aware, with an OpenGL 3.3 core (or GLES 3.0) context. Runs the world's
// frames in real time, feeds input, follows size changes, pauses the music while the window
// is in the background and stops on close or when the game quits.

#include "app/HeadlessHost.h"
#include "engine/input/SdlInputMapper.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace spire {

class World;

struct WindowOptions {
  int width = 540, height = 960;  // window size in screen points
  bool fullscreen = false;
};

class WindowHost {
 public:
  // Null, with the reason in `error`, when there is no display or no GL context.
  static std::unique_ptr<WindowHost> Open(const WindowOptions& options, std::string* error);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Runs until the window closes, the game quits or a limit (real seconds or frames) is
  // reached; returns the number of frames run.
  int Run(World& world, const HeadlessLimits& limits);
  void ToggleFullscreen();

 private:
  WindowHost() = default;
  void UpdateSizes();
  void HandleWindowEvent(const SDL_Event& e);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  SdlInputMapper input_;
  bool running_ = true;
  bool vsync_ = false;
  bool minimized_ = false;
};

}  // namespace spire
