#pragma once
// What the autoplay bot does on the screens around the climb when it plays the whole game: it
// reads the visible screens and picks the button a player would press next, and answers with
// where to tap. Only buttons that are on screen, active, interactable and not covered by anything
// (the topmost target at their centre is the button) count.
//
//   home screen          Play (its first-start introduction is skipped)
//   pre-start screen     Start (also the level-1 tutorial's Start)
//   won level            each of the wheel's spins once the wheel rests and has paid, then
//                        the wheel's Next; every `homeEvery` won levels the win screen's Home
//                        instead, and Play from there
//   game over            Try again
//
// A button it pressed is not pressed again while its screen goes away (a second tap would land
// on what lies behind); if it is still up a good while later, a cover had caught the tap and it
// is pressed again.

#include "engine/core/CachedLookup.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "ui/meta/UILuckySpin.h"

#include <optional>
#include <string>

class MenuWatch {
 public:
  int homeEvery = 3;  // won levels between two trips home
  int wins = 0;       // levels won so far
  int spins = 0;      // wheel spins pressed so far

  // Called each frame while no gesture is in progress; a pixel to tap, or none.
  std::optional<spire::Vector2> Next();

 private:
  spire::Button* Visible(const char* screen, const char* button);
  std::optional<spire::Vector2> Press(spire::Button* button);

  spire::CachedLookup<spire::Button> buttons_;
  spire::CachedLookup<UILuckySpin> wheels_;  // finds the wheel without building one
  spire::Ref<spire::GameObject> pressed_;
  long long pressedFrame_ = 0;
  int wheelRestFrames_ = 0;  // frames the wheel has been at rest with its button ready
  bool wonCounted_ = false;  // this win is counted
};
