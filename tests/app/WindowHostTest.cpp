// The window host under a real display (Xvfb in CI): events pushed into SDL's queue reach the
// game's input through the host's frame loop. Skips itself when no window can be opened.

#include "app/WindowHost.h"
#include "engine/audio/Audio.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSubsystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace spire;

namespace {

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
