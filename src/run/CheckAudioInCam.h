#pragma once
// A looping sound that plays only while its renderer is on screen during play: silent while the
// run is over or control is locked, and while no camera sees the renderer.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

class CheckAudioInCam : public spire::Component {
 public:
  spire::Ref<spire::AudioSource> myAudio;  // template data
  spire::Ref<spire::Renderer> myRenderer;  // template data

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Update() override;
};
