#pragma once
// A forward roll on the ground with a shrunken capsule, at speedOnRolling along the hero's
// forward; it ends when the roll animation has finished or the ground is lost.

#include "character/ThirdPersonAbility.h"

#include <memory>

namespace spire {
class AudioClip;
class AudioSource;
}  // namespace spire

namespace Tolmar::ThirdPersonSystem {

class RollAbility : public ThirdPersonAbility {
 public:
  RollAbility();

  float speedOnRolling = 8;                      // m/s along the hero's forward
  float m_CapsuleScale = 0.6f;                   // capsule height and centre factor while rolling
  std::shared_ptr<spire::AudioClip> rollClip;    // played by PlayRollSound
  spire::Ref<spire::AudioSource> m_AudioSource;  // on the same object, found on creation

  bool TryEnterAbility() override;
  void OnEnterAbility() override;
  void FixedUpdateAbility() override;
  bool TryExitAbility() override;
  void OnExitAbility() override;

  // An event of the roll animation may call this; no code does.
  void PlayRollSound();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
};

}  // namespace Tolmar::ThirdPersonSystem
