#pragma once
// --showcase WHAT: opens one of the dialogs or ads of the game a second after the scene starts,
// for screenshots and demos: "message" (a message dialog), "messagebox" (the message-box
// screen), "toast", "interstitial", "rewarded" (house ads of the desktop facade), "banner",
// "removeads" (the remove-ads offer); in the Game scene, once the hero is ready: "pause" (the
// pause screen), "gameover" (a fall), "coins" (a pick-up of 12 coins and 20 s, mid-flight
// a moment later) and "countdown" (the countdown overlay).

#include "engine/core/Component.h"

#include <string>

namespace spire {

class Showcase : public Component {
 public:
  static constexpr float kDelay = 1;  // seconds of game time after the scene has started
  static Showcase* Install(World& world, const std::string& what);

  std::string what;

 protected:
  void Start() override;

 private:
  Sequence Run();
  Sequence RunMoment();
};

}  // namespace spire
