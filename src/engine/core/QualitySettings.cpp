#include "engine/core/QualitySettings.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace spire {
namespace {

std::optional<bool> gGraphicsOverride;
std::optional<int> gFrameRateOverride;

}  // namespace

bool QualitySettings::ValidFrameRateCap(int fps) { return fps == 30 || fps == 60 || fps == 0; }

bool QualitySettings::HighGraphics() {
  if (gGraphicsOverride) return *gGraphicsOverride;
  int v = PlayerPrefs::GetInt(kGraphicsQualityKey, 1);
  if (v != 0 && v != 1) {
    Log::Warning("quality: {} = {} is not 0 or 1; using high", kGraphicsQualityKey, v);
    PlayerPrefs::SetInt(kGraphicsQualityKey, 1);
    return true;
  }
  return v == 1;
}

void QualitySettings::SetHighGraphics(bool on) { PlayerPrefs::SetInt(kGraphicsQualityKey, on ? 1 : 0); }

int QualitySettings::FrameRateCap() {
  if (gFrameRateOverride) return *gFrameRateOverride;
  int v = PlayerPrefs::GetInt(kFrameRateCapKey, kDefaultFrameRateCap);
  if (!ValidFrameRateCap(v)) {
    Log::Warning("quality: {} = {} is not 30, 60 or 0; using {}", kFrameRateCapKey, v, kDefaultFrameRateCap);
    PlayerPrefs::SetInt(kFrameRateCapKey, kDefaultFrameRateCap);
    return kDefaultFrameRateCap;
  }
  return v;
}

bool QualitySettings::SetFrameRateCap(int fps) {
  if (!ValidFrameRateCap(fps)) {
    Log::Warning("quality: a frame-rate cap of {} is not offered (30, 60 or 0)", fps);
    return false;
  }
  PlayerPrefs::SetInt(kFrameRateCapKey, fps);
  return true;
}

void QualitySettings::OverrideHighGraphics(std::optional<bool> on) { gGraphicsOverride = on; }
void QualitySettings::OverrideFrameRateCap(std::optional<int> fps) {
  gFrameRateOverride = fps && ValidFrameRateCap(*fps) ? fps : std::nullopt;
}

}  // namespace spire
