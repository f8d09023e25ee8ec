#pragma once
// The desktop window: an SDL2 window in portrait (540 × 960 by default), resizable, F11 or
// Alt+Enter for fullscreen (and back to the same windowed size and place), high-DPI aware (the
// game draws at the drawable size in pixels), with an OpenGL 3.3 core (or GLES 3.0) context.
// Runs the world's frames in real time at the player's frame-rate cap (QualitySettings.h),
// feeds input (mouse, touch, keys, game controllers), follows size changes, pauses the music
// while the window is in the background and stops on close or when the game quits. With
// `remember`, the window's size, place and fullscreen state come from the preferences store and
// go back there when the loop ends (WindowPlacement.h).

#include "app/HeadlessHost.h"
#include "app/WindowPlacement.h"
#include "engine/core/QualitySettings.h"
#include "engine/input/SdlInputMapper.h"

#include <SDL_stdinc.h>

#include <memory>
#include <string>

struct SDL_Window;

namespace spire {

class World;

struct WindowOptions {
  int width = 540, height = 960;  // window size in screen points
  bool fullscreen = false;
  bool remember = false;   // start where the last window was, and store where this one ends
  bool sizeGiven = false;  // width and height were asked for: they win over the stored size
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
  bool Fullscreen() const;
  const WindowPlacement& Placement() const { return placement_; }  // windowed size and place
  SdlInputMapper& InputMapper() { return input_; }
  SDL_Window* Window() const { return window_; }

 private:
  WindowHost() = default;
  void UpdateSizes();
  void HandleWindowEvent(const SDL_Event& e);
  void NoteWindowedPlacement();
  void PaceFrame(Uint64 frameStart);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  SdlInputMapper input_;
  bool running_ = true;
  bool vsync_ = false;
  bool minimized_ = false;
  bool remember_ = false;
  int cap_ = QualitySettings::kDefaultFrameRateCap;  // frames per second, 0 uncapped
  int capCheck_ = 0;                                 // frames until the cap is read again
  WindowPlacement placement_;
};

}  // namespace spire
