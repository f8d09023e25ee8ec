#include "app/WindowHost.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/GlResources.h"
#include "platform/Application.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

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

  // Game controllers are optional: their right stick turns the character camera.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_ClearError();

  std::unique_ptr<WindowHost> host(new WindowHost());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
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
    SDL_Window* w = SDL_CreateWindow(Application::ProductName().c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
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

void WindowHost::ToggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  UpdateSizes();
}

void WindowHost::HandleWindowEvent(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateSizes();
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
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Audio::SetMusicPaused(false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      running_ = false;
      break;
    default:
      break;
  }
}

int WindowHost::Run(World& world, const HeadlessLimits& limits) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  double elapsed = 0;
  int frames = 0;
  running_ = true;
  while (running_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT)
        running_ = false;
      else if (e.type == SDL_WINDOWEVENT)
        HandleWindowEvent(e);
      else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
        ToggleFullscreen();
      if (e.type != SDL_WINDOWEVENT) input_.Handle(e);
    }
    input_.PublishLookAxes();
    if (!running_) break;

    Uint64 now = SDL_GetPerformanceCounter();
    auto dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;
    elapsed += dt;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    world.Frame(dt);
    ++frames;
    if (!minimized_) SDL_GL_SwapWindow(window_);

    // Without vsync (or while minimised, when swaps do not wait) keep to about 60 frames.
    if (!vsync_ || minimized_) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
      if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
    if (Application::QuitRequested()) break;
    if (limits.frames && frames >= *limits.frames) break;
    if (limits.seconds && elapsed >= *limits.seconds) break;
  }
  Log::Info("window: {} frames in {:.1f} s ({:.0f} per second)", frames, elapsed,
            elapsed > 0 ? frames / elapsed : 0.0);
  return frames;
}

}  // namespace spire
