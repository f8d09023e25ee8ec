// The window host under a real display (Xvfb in CI): events pushed into SDL's queue reach the
// game's input through the host's frame loop. Skips itself when no window can be opened.

#include "app/WindowHost.h"
#include "engine/audio/Audio.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSubsystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace spire;

namespace {

// Xvfb (as xvfb-run starts it) resets itself when its last client disconnects, and a client
// that connects during the reset is refused. Each test opens and closes a window host, whose
// video quit would drop the process's only connection: keep one open for the whole program, as
// the game itself has (it opens one window for its life).
class KeepDisplayConnection : public ::testing::Environment {
 public:
  void SetUp() override { SDL_InitSubSystem(SDL_INIT_VIDEO); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};
const auto* const kKeepDisplay = ::testing::AddGlobalTestEnvironment(new KeepDisplayConnection);

class WindowHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    host_ = WindowHost::Open(WindowOptions{}, &error);
    if (!host_) GTEST_SKIP() << "no window: " << error;
    world_ = std::make_unique<World>();
    world_->MakeCurrent();
    world_->AddSubsystem<InputSubsystem>();
    world_->AddSubsystem<RenderSubsystem>(true);
  }
  void TearDown() override {
    world_.reset();
    host_.reset();
    Audio::SetMusicPaused(false);
  }
  int RunFrames(int n) {
    HeadlessLimits limits;
    limits.frames = n;
    return host_->Run(*world_, limits);
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  std::unique_ptr<WindowHost> host_;
  std::unique_ptr<World> world_;
};

TEST_F(WindowHostTest, PointerAndKeysReachTheGameThroughTheFrameLoop) {
  EXPECT_GT(Screen::Width(), 0);
  EXPECT_GT(Screen::Height(), Screen::Width());  // portrait
  float scale = static_cast<float>(Screen::Width()) / 540.0f;
  RunFrames(2);  // the display's own first events (pointer position, focus) come and go

  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 100;
  Push(down);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  Push(key);
  EXPECT_EQ(RunFrames(1), 1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_NEAR(Input::MousePosition().x, 100 * scale, 0.5f);
  EXPECT_NEAR(Input::MousePosition().y, Screen::Height() - 100 * scale, 0.5f);
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_TRUE(world_->GetSubsystem<RenderSubsystem>()->GpuReady());
}

TEST_F(WindowHostTest, FocusLossPausesMusicAndLetsGoOfHeldInput) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_LEFT;
  Push(key);
  RunFrames(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));

  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(lost);
  RunFrames(1);
  EXPECT_TRUE(Audio::MusicPaused());
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));

  SDL_Event gained = lost;
  gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(gained);
  RunFrames(1);
  EXPECT_FALSE(Audio::MusicPaused());
}

TEST_F(WindowHostTest, CloseEndsTheLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_EQ(RunFrames(100), 0);
}

}  // namespace

namespace {

std::pair<int, int> WindowSize(SDL_Window* w) {
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  return {width, height};
}

void PushKey(SDL_Keycode key, Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
}

// Alt+Enter and F11 go to fullscreen and back to exactly the window the player had, and the
// next start opens that window again.
TEST(WindowHostPlacement, FullscreenRoundTripAndTheNextStartKeepTheWindow) {
  PlayerPrefs::OpenInMemory();
  WindowOptions options;
  options.remember = true;
  std::string error;
  auto host = WindowHost::Open(options, &error);
  if (!host) GTEST_SKIP() << "no window: " << error;
  World world;
  world.MakeCurrent();
  world.AddSubsystem<InputSubsystem>();
  HeadlessLimits two;
  two.frames = 2;
  SDL_SetWindowSize(host->Window(), 600, 900);
  host->Run(world, two);
  ASSERT_EQ(WindowSize(host->Window()), std::make_pair(600, 900));

  PushKey(SDLK_RETURN, KMOD_LALT);
  host->Run(world, two);
  EXPECT_TRUE(host->Fullscreen());
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return)) << "Alt+Enter is not a confirm";
  EXPECT_EQ(PlayerPrefs::GetInt("WindowFullscreen"), 1);
  PushKey(SDLK_F11, KMOD_NONE);
  host->Run(world, two);
  EXPECT_FALSE(host->Fullscreen());
  EXPECT_EQ(WindowSize(host->Window()), std::make_pair(600, 900));

  host.reset();
  EXPECT_EQ(PlayerPrefs::GetInt("WindowWidth"), 600);
  EXPECT_EQ(PlayerPrefs::GetInt("WindowFullscreen"), 1 - 1);
  auto again = WindowHost::Open(options, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(WindowSize(again->Window()), std::make_pair(600, 900));
  EXPECT_FALSE(again->Fullscreen());

  options.sizeGiven = true;  // --screen wins over the stored size
  again.reset();
  auto asked = WindowHost::Open(options, &error);
  ASSERT_TRUE(asked) << error;
  EXPECT_EQ(WindowSize(asked->Window()), std::make_pair(540, 960));
}

}  // namespace
