#pragma once
// Plays clips from an object: one main clip (play, stop, pause, loop, volume) and any number
// of fire-and-forget one-shots. Sounds are not placed in space: every source is heard at its
// own volume wherever it is (the game plays its sounds at the origin anyway). Sources marked
// `music` pause while the window is in the background.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <vector>

namespace spire {

class AudioSource : public Component {
 public:
  ~AudioSource() override;
  void VisitFields(FieldVisitor& v) override;

  std::shared_ptr<AudioClip> clip;
  bool playOnAwake = true;  // plays `clip` when the object is first enabled
  bool mute = false;
  bool music = false;

  float Volume() const { return volume_; }
  void Volume(float v);  // 0..1, applies at once to everything this source plays
  bool Loop() const { return loop_; }
  void Loop(bool on);  // a voice already playing keeps its looping until played again

  void Play();  // (re)starts `clip` from its beginning
  void Stop();  // the main clip and every one-shot
  void Pause();
  void UnPause();
  bool IsPlaying() const;  // the main clip is audible (not paused, not finished)
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

  // A temporary sound at a point (the object that would carry it is not needed here).
  static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume = 1);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float EffectiveVolume() const { return mute ? 0.0f : volume_; }
  float volume_ = 1;
  bool loop_ = false;
  bool played_ = false;
  bool paused_ = false;
  VoiceId voice_ = 0;
  std::vector<VoiceId> oneShots_;
};

}  // namespace spire
