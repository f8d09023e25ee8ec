// The remembered window: stored and read back, and fitted to the displays there now.

#include "app/WindowPlacement.h"
#include "engine/core/Preferences.h"

#include <gtest/gtest.h>

namespace spire {
namespace {

TEST(WindowPlacement, RoundTripsThroughThePreferences) {
  // The store starts out empty, so the first Load has no saved values to find: the width is 540
  // and x stays unset.
  PlayerPrefs::OpenInMemory();
  WindowPlacement defaults;
  WindowPlacement fresh = WindowPlacement::Load(defaults);
  EXPECT_EQ(fresh.width, 540);
  EXPECT_FALSE(fresh.x.has_value()) << "a first start is centred";

  WindowPlacement p;
  p.width = 700;
  p.height = 1100;
  p.x = 40;
  p.y = 60;
  p.fullscreen = true;
  p.Save();
  WindowPlacement back = WindowPlacement::Load(defaults);
  EXPECT_EQ(back.width, 700);
  EXPECT_EQ(back.height, 1100);
  EXPECT_EQ(back.x, 40);
  EXPECT_EQ(back.y, 60);
  EXPECT_TRUE(back.fullscreen);

  PlayerPrefs::SetInt("WindowWidth", -5);  // a broken store never gives a window too small to use
  EXPECT_EQ(WindowPlacement::Load(defaults).width, WindowPlacement::kMinSize);
}

TEST(WindowPlacement, FitsTheDisplaysThereNow) {
  // The displays stand side by side: the first covers x 0 to 1919, the second x 1920 to 3199 and
  // is 56 px shorter.
  const std::vector<ScreenBox> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    int x, y, w, h;
    // False means that FitTo hands back an empty x, the same state as on a first start. Touching a
    // display is not enough to keep the position: the window at y -400 is 960 high, so its lower
    // 560 px do reach the first display, yet it loses its place because its top edge is out of
    // reach. The size is kept in both of the cases that lose their position.
    bool keepsPosition;
    int fittedW, fittedH;
  } cases[] = {
      {"on the first display", 100, 50, 540, 960, true, 540, 960},
      {"on the second display", 2000, 20, 540, 960, true, 540, 960},
      {"on a display that has gone", 4000, 100, 540, 960, false, 540, 960},
      {"above every display", 100, -400, 540, 960, false, 540, 960},
      {"only a sliver showing", 1900, 10, 540, 960, true, 540, 960},  // 20 + 520 px across two
      {"larger than any display", 0, 0, 4000, 3000, true, 1920, 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowPlacement p;
    p.x = c.x;
    p.y = c.y;
    p.width = c.w;
    p.height = c.h;
    WindowPlacement f = p.FitTo(two);
    EXPECT_EQ(f.x.has_value(), c.keepsPosition);
    EXPECT_EQ(f.width, c.fittedW);
    EXPECT_EQ(f.height, c.fittedH);
  }
}

}  // namespace
}  // namespace spire
