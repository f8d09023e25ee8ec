// spire-climb: the game. Opens the window at the splash scene, or runs headless for tests,
// bots and benchmarks.

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/HeadlessHost.h"
#include "app/RunResult.h"
#include "app/Screenshot.h"
#include "app/Showcase.h"
#include "app/WindowHost.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "platform/Application.h"
#include "run/GameManager.h"
#include "services/ServiceTypes.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

using namespace spire;

namespace {

// The resource tree: next to the executable in a build folder ("assets"), or in an install
// (the executable in bin/, the resources in share/spire-climb/), found from where the
// executable is, so an installed game runs from any prefix. SPIRE_ASSETS wins over both.
void FindAssets() {
  if (std::getenv("SPIRE_ASSETS")) return;
  char* base = SDL_GetBasePath();
  if (!base) return;
  const std::filesystem::path dir(base);
  SDL_free(base);
  for (const std::filesystem::path& candidate : {dir / "assets", dir / ".." / "share" / "spire-climb"}) {
    std::error_code ec;
    if (std::filesystem::is_directory(candidate / "Scenes", ec)) {
      std::filesystem::path root = std::filesystem::weakly_canonical(candidate, ec);
      Resources::SetRoot((ec || root.empty() ? candidate : root).string());
      Log::Info("resources: {}", Resources::Root());
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  ParseResult parsed = ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  const Options& o = *parsed.options;

  LogLevel level;
  Log::ParseLevel(o.logLevel, level);
  Log::SetLevel(level);

  std::string dataDir = o.dataDir.empty() ? Application::PersistentDataPath() : o.dataDir;
  if (!OpenDataDir(dataDir)) {
    std::fprintf(stderr, "spire-climb: cannot use the data folder %s\n", dataDir.c_str());
    return 1;
  }
  FindAssets();
  {
    // Without resources nothing can start: an installation fault, not a bad argument.
    std::error_code ec;
    const std::string& root = Resources::Root();
    if (!std::filesystem::is_directory(root, ec) || std::filesystem::is_empty(root, ec)) {
      std::fprintf(stderr, "spire-climb: the assets folder %s is missing or empty\n", root.c_str());
      return 1;
    }
  }
  if (!o.fps.empty()) QualitySettings::OverrideFrameRateCap(o.fps == "uncapped" ? 0 : std::stoi(o.fps));
  if (!o.quality.empty()) QualitySettings::OverrideHighGraphics(o.quality == "high");
  if (o.seed) Random::InitState(*o.seed);

  // A screenshot draws offscreen (also with --headless); otherwise the window opens unless
  // the run is headless.
  const bool screenshot = !o.screenshot.empty();
  bool headless = o.headless && !screenshot;
  std::unique_ptr<ScreenshotTarget> shot;
  std::unique_ptr<WindowHost> window;
  std::string error;
  if (screenshot) {
    shot = ScreenshotTarget::Create(o.screenWidth > 0 ? o.screenWidth : 540,
                                    o.screenHeight > 0 ? o.screenHeight : 960, &error);
    if (!shot) {
      std::fprintf(stderr, "spire-climb: cannot render the screenshot: %s\n", error.c_str());
      return 1;
    }
    Audio::SetDeviceAllowed(false);
  } else if (!headless) {
    WindowOptions wo;
    wo.remember = true;
    wo.sizeGiven = o.screenWidth > 0;
    if (o.screenWidth > 0) wo.width = o.screenWidth;
    if (o.screenHeight > 0) wo.height = o.screenHeight;
    window = WindowHost::Open(wo, &error);
    if (!window) {
      std::fprintf(stderr, "spire-climb: cannot open the window: %s\n", error.c_str());
      return 1;
    }
  }
  Application::SetUrlOpeningEnabled(!headless && !screenshot);
  if (headless)
    Screen::SetSize(o.screenWidth > 0 ? o.screenWidth : 1080, o.screenHeight > 0 ? o.screenHeight : 1920);

  EngineOptions engine;
  engine.headless = headless;
  auto world = CreateGameWorld(engine);
  InstallDesktopAds(o.ads);
  InstallDesktopWebView();
  InstallDesktopGameServices();

  std::string scene = o.scene.empty() ? std::string("Splash") : o.scene;
  // --scene Game starts the asked-for run directly, skipping the menus.
  if (scene == "Game" || scene == "Game_Tutorial")
    GameManager::RequestRun(o.mode == "endless" ? EGameMode::Infinite : EGameMode::Levels, o.level);
  // Any scene file loads: the test scenes (Demo, HeroTest, HangFreeTest) are not in the build list.
  if (Resources::Resolve("Scenes/" + scene, {".json"}).empty()) {
    std::fprintf(stderr, "spire-climb: no scene named \"%s\"\n", scene.c_str());
    return 2;
  }
  if (!world->Scenes().LoadSceneNow(scene)) {
    std::fprintf(stderr, "spire-climb: the scene \"%s\" could not be loaded\n", scene.c_str());
    return 1;
  }

  // Without --scene the bot plays the whole game from the splash, as a person would.
  const bool wholeGame = o.autoplay && o.scene.empty();
  if (o.autoplay) Autoplay::Install(*world, o.autoplayPace, wholeGame);
  if (!o.showcase.empty()) Showcase::Install(*world, o.showcase);

  HeadlessLimits limits;
  limits.seconds = o.seconds;
  limits.frames = o.frames;
  limits.wholeGame = wholeGame;
  if (shot) {
    if (shot->Capture(*world, o.screenshotAt, o.screenshot)) return 0;
    std::fprintf(stderr, "spire-climb: the screenshot %s could not be written\n", o.screenshot.c_str());
    return 1;
  }
  if (window) {
    window->Run(*world, limits);
    world.reset();  // its GL objects go while the context is still there
    return 0;
  }
  HeadlessEnd end = RunHeadless(*world, limits);
  std::printf("headless: stopped after %d frames by %s\n%s\n", end.frames, end.endedBy.c_str(),
              (ResultLine(*world) + (wholeGame ? CompletedField() : std::string())).c_str());
  if (std::string why; RunFailed(*world, &why)) {
    std::fprintf(stderr, "spire-climb: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
