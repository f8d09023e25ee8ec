#include "app/WindowHost.h"

#include "app/FrameStats.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/GlResources.h"
#include "platform/Application.h"
#include "platform/device/Device.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

namespace spire {
namespace {

// Mesa's software rasterisers: multisampling there costs far more than it gives.
bool SoftwareRenderer() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer) return false;
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (std::strstr(renderer, name)) return true;
  return false;
}

// Mesa keeps compiled shaders on disk, so that a second start compiles nothing; the game's own
// data folder holds them unless the user chose a place.
void UseShaderCache() {
  if (std::getenv("MESA_SHADER_CACHE_DIR")) return;
  const std::string& data = Application::PersistentDataPath();
  if (data.empty()) return;
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(data) / "shader-cache";
  std::filesystem::create_directories(dir, ec);
  if (!ec) setenv("MESA_SHADER_CACHE_DIR", dir.c_str(), 0);
}

bool IsFullscreenKey(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
  SDL_Keycode k = e.key.keysym.sym;
  return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
}

std::vector<ScreenBox> Displays() {
  std::vector<ScreenBox> out;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
      out.push_back({r.x, r.y, r.w, r.h});
  }
  return out;
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // Touches come as touch events; SDL must not turn mouse clicks into touches as well.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  UseShaderCache();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("no display: ") + SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail("no display (set DISPLAY, use xvfb-run, or run with --headless)");
  }

  // Game controllers are optional (GamepadMapper.h); they may come and go at any time.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_ClearError();

  std::unique_ptr<WindowHost> host(new WindowHost());
  WindowPlacement asked;
  asked.width = options.width;
  asked.height = options.height;
  asked.fullscreen = options.fullscreen;
  WindowPlacement place = asked;
  if (options.remember) {
    place = WindowPlacement::Load(asked);
    if (options.sizeGiven) {
      place.width = asked.width;
      place.height = asked.height;
    }
    if (options.fullscreen) place.fullscreen = true;
    place = place.FitTo(Displays());
  }
  host->remember_ = options.remember;
  host->placement_ = place;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int x = place.x ? *place.x : SDL_WINDOWPOS_CENTERED;
  const int y = place.y ? *place.y : SDL_WINDOWPOS_CENTERED;
  struct Attempt {
    bool es;
    int samples;
  };
  // Multisampled desktop GL first (not on a software renderer); then without multisampling;
  // then GLES for small devices.
  const Attempt attempts[] = {{false, 4}, {false, 0}, {true, 0}};
  std::string reasons;
  for (const Attempt& a : attempts) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        a.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
    SDL_Window* w =
        SDL_CreateWindow(Application::ProductName().c_str(), x, y, place.width, place.height, flags);
    if (!w) {
      reasons += std::string(" ") + SDL_GetError();
      continue;
    }
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) {
      reasons += std::string(" ") + SDL_GetError();
      SDL_DestroyWindow(w);
      continue;
    }
    if (a.samples > 0 && SDL_GL_MakeCurrent(w, c) == 0 && SoftwareRenderer()) {
      Log::Info("window: software renderer {}, no multisampling",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
      SDL_GL_DeleteContext(c);
      SDL_DestroyWindow(w);
      continue;
    }
    host->window_ = w;
    host->context_ = c;
    break;
  }
  if (!host->window_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail("no OpenGL 3.3 or GLES 3.0 context:" + reasons);
  }
  SDL_GL_MakeCurrent(host->window_, host->context_);
  GlResources::SetContextAlive(true);
  // Adaptive vsync where offered, else plain vsync, else the loop paces itself.
  host->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  float dpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(host->window_), &dpi, nullptr, nullptr) == 0 && dpi > 0)
    Screen::SetDpi(dpi);
  host->UpdateSizes();
  Log::Info("window: {}x{} pixels on {}", Screen::Width(), Screen::Height(), driver ? driver : "?");
  return host;
}

WindowHost::~WindowHost() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    GlResources::SetContextAlive(false);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  if (window_) SDL_DestroyWindow(window_);
  input_.Gamepads().CloseAll();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowHost::UpdateSizes() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  if (pw <= 0 || ph <= 0) return;  // minimised
  Screen::SetSize(pw, ph);
  input_.SetSizes(w, h, pw, ph);
}

bool WindowHost::Fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowHost::ToggleFullscreen() {
  if (!Fullscreen()) {
    NoteWindowedPlacement();
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    placement_.fullscreen = true;
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    // Some window managers hand back another size or place: put the window exactly where it was.
    SDL_SetWindowSize(window_, placement_.width, placement_.height);
    if (placement_.x && placement_.y) SDL_SetWindowPosition(window_, *placement_.x, *placement_.y);
    placement_.fullscreen = false;
  }
  UpdateSizes();
  if (remember_) placement_.Save();
}

// The windowed size and place, as the player left them (not while fullscreen or minimised).
void WindowHost::NoteWindowedPlacement() {
  Uint32 f = SDL_GetWindowFlags(window_);
  if (f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return;
  placement_.x = x;
  placement_.y = y;
  placement_.width = w;
  placement_.height = h;
}

void WindowHost::HandleWindowEvent(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateSizes();
      NoteWindowedPlacement();
      break;
    case SDL_WINDOWEVENT_MOVED:
      NoteWindowedPlacement();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      minimized_ = false;
      UpdateSizes();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Releases would go to another window: let go of everything now.
      input_.ReleaseAll();
      Audio::SetMusicPaused(true);
      Device::NotifyFocus(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Audio::SetMusicPaused(false);
      Device::NotifyFocus(true);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      running_ = false;
      break;
    default:
      break;
  }
}

// The frame-rate cap: 30 or 60 frames a second are kept by waiting out the rest of the frame;
// uncapped runs as fast as vsync lets it. Without vsync, or while minimised (swaps do not wait
// then), an uncapped loop still keeps to 60 rather than spin.
void WindowHost::PaceFrame(Uint64 frameStart) {
  if (--capCheck_ <= 0) {  // the store is read a few times a second, not every frame
    cap_ = QualitySettings::FrameRateCap();
    capCheck_ = 30;
  }
  int fps = cap_;
  if (fps == 0 && (!vsync_ || minimized_)) fps = 60;
  if (fps == 0) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double target = 1.0 / fps;
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
  if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
}

int WindowHost::Run(World& world, const HeadlessLimits& limits) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  double elapsed = 0;
  int frames = 0;
  std::optional<FrameStats> stats;
  if (FrameStats::Requested()) stats.emplace(world);
  running_ = true;
  while (running_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT)
        running_ = false;
      else if (e.type == SDL_WINDOWEVENT)
        HandleWindowEvent(e);
      else if (IsFullscreenKey(e)) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullscreen();
        continue;  // Alt+Enter is not a confirm for the screens
      }
      if (e.type != SDL_WINDOWEVENT) input_.Handle(e);
    }
    input_.PublishLookAxes();
    if (!running_) break;

    Uint64 now = SDL_GetPerformanceCounter();
    auto dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;
    elapsed += dt;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (stats) stats->BeginFrame();
    world.Frame(dt);
    if (stats) stats->EndFrame();
    ++frames;
    if (!minimized_) SDL_GL_SwapWindow(window_);

    PaceFrame(now);
    if (Application::QuitRequested()) break;
    if (limits.frames && frames >= *limits.frames) break;
    if (limits.seconds && elapsed >= *limits.seconds) break;
  }
  NoteWindowedPlacement();
  if (remember_) placement_.Save();
  Log::Info("window: {} frames in {:.1f} s ({:.0f} per second)", frames, elapsed,
            elapsed > 0 ? frames / elapsed : 0.0);
  if (stats) stats->Report();
  return frames;
}

}  // namespace spire
