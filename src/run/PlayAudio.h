#pragma once
// Sound hooks for animation events on interface and prop objects.

#include "engine/core/Component.h"

class PlayAudio : public spire::Component {
 public:
  void PlayAudioSpinGear();  // the prize wheel's ratchet ("SpinGear")
  void PlayAudioPopup() {}   // bound by pop-up clips; plays nothing
  static void Register();
};
