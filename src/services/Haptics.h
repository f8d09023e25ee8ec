#pragma once
// Haptics: the game's short buzzes, given only while the player's "Vibration" switch is on
// (stored 1 or 0; absent = on). The device decides what a buzz is (platform/device/Vibration.h).

class Haptics {
 public:
  static constexpr const char* kVibrationKey = "Vibration";

  static bool Enabled();
  static bool Buzz();  // true when a device buzzed
};
