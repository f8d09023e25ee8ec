#pragma once
// Vibration: a short buzz of the device. On a phone its vibrator; on desktop the rumble of a
// connected game controller, and nothing when none is connected.
//
// Whoever owns the game controllers (the window host) may serve the buzz with SetRumble; until
// then the desktop form asks SDL's game-controller API for every connected controller, when
// that subsystem is up. Tests install a recording rumble. Main thread only.

#include <functional>

namespace spire {

class Vibration {
 public:
  static constexpr int kShortMilliseconds = 120;

  // Rumbles for `milliseconds`; true when some device took it.
  using Rumble = std::function<bool(int milliseconds)>;

  static void SetRumble(Rumble rumble);  // none restores the SDL form
  static bool Vibrate(int milliseconds = kShortMilliseconds);
};

}  // namespace spire
