/*
 * Answers each quality question from a run-only override if one is set, and otherwise from
 * PlayerPrefs. A stored value outside the allowed set is logged and replaced by the default. The
 * setters write to the store even while an override is active and leave the override in place.
 */
#include "engine/core/QualitySettings.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

#include <algorithm>

namespace spire {
namespace {

std::optional<bool> gGraphicsOverride;
std::optional<int> gFrameRateOverride;

}  // namespace

bool QualitySettings::ValidFrameRateCap(int fps) { return fps == 30 || fps == 60 || fps == 0; }

namespace {

int StoredGraphicsLevel() {
  int v = PlayerPrefs::GetInt(QualitySettings::kGraphicsQualityKey, 1);
  if (v < 0 || v > 2) {
    Log::Warning("quality: {} = {} is not 0, 1 or 2; using 1", QualitySettings::kGraphicsQualityKey, v);
    // Written back so that the next read finds a valid value and does not log again.
    PlayerPrefs::SetInt(QualitySettings::kGraphicsQualityKey, 1);
    return 1;
  }
  return v;
}

}  // namespace

int QualitySettings::GraphicsLevel() {
  // Forced on, a stored 0 reads as 1 and a stored 2 stays 2; forced off, the store is not read.
  if (gGraphicsOverride) return *gGraphicsOverride ? std::max(1, StoredGraphicsLevel()) : 0;
  return StoredGraphicsLevel();
}

bool QualitySettings::HighGraphics() { return GraphicsLevel() > 0; }

void QualitySettings::SetHighGraphics(bool on) {
  // Starts from the stored level, not GraphicsLevel(), so that an override never leaks into the
  // store.
  PlayerPrefs::SetInt(kGraphicsQualityKey, on ? std::max(1, StoredGraphicsLevel()) : 0);
}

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
  // A cap that is not offered, such as 45, removes an earlier override.
  gFrameRateOverride = fps && ValidFrameRateCap(*fps) ? fps : std::nullopt;
}

}  // namespace spire
