/*
 * Checks the stored switch on each buzz before asking the device to vibrate.
 */
#include "services/Haptics.h"

#include "engine/core/Preferences.h"
#include "platform/device/Vibration.h"

bool Haptics::Enabled() { return spire::PlayerPrefs::GetInt(kVibrationKey, 1) == 1; }

bool Haptics::Buzz() { return Enabled() && spire::Vibration::Vibrate(); }
