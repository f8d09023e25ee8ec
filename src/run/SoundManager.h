#pragma once
// The game's sound facade, one per process and kept across scene loads: one-shot clips by name
// ("Audio/<name>", cached, misses too), the interface click and the roof's fixed clips, and the
// background music on the first child's source. "SoundOn" gates the one-shots; "MusicOn" and
// PlayBGM/PauseBGM govern the music. Built from the template "Prefabs/SoundManager".

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Vector.h"
#include "ui/framework/SingletonPrefab.h"

#include <map>
#include <memory>
#include <string>

class SoundManager : public Brenvik::Core::SingletonPrefab<SoundManager> {
 public:
  // ---- template data
  std::shared_ptr<spire::AudioClip> clickSound;          // interface click
  std::shared_ptr<spire::AudioClip> levelCompleteSound;  // the hero reached the roof
  std::shared_ptr<spire::AudioClip> windRoofSound;       // wind on the roof

  // ---- bound on creation
  spire::Ref<spire::AudioSource> audioSource;     // the effects source (own)
  spire::Ref<spire::AudioSource> audioSounceBGM;  // the music source (first child), looping
  std::map<std::string, std::shared_ptr<spire::AudioClip>> audioDict;  // by name; none = no such clip
  bool soundOn = true;

  // Plays the clip "Audio/<name>" once at `position` when sound effects are on.
  void PlayAudio(const std::string& name, spire::Vector3 position = {});
  // The cached clip for the name, else loads "Audio/<name>" and caches it (also a miss).
  std::shared_ptr<spire::AudioClip> GetAudioClip(const std::string& name);
  void PlaySound(const std::shared_ptr<spire::AudioClip>& clip);  // once at the origin, when on
  void PlayClickSound();
  void PlayLevelCompleteSound();
  void PlayWindRoofSound();
  void PlayBGM();   // music volume 1
  void PauseBGM();  // music volume 0: it keeps running silently
  void Stop();      // stops the effects source's own clip
  void Pause();     // effects source volume 0

  bool SoundOn() const;  // stored "SoundOn" (absent = on)
  void SoundOn(bool value);
  bool MusicOn() const;  // stored "MusicOn" (absent = on)
  void MusicOn(bool value);

  // Resource look-ups made for clip names so far (each name is looked up once).
  int ClipLookups() const { return clipLookups_; }

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;

 private:
  int clipLookups_ = 0;
};
