/*
 * Asks the sound manager for the jump and climb sounds at a zero position, staying silent when
 * there is no manager, and registers both methods by name so that animation events can reach them.
 */
#include "run/Hero.h"

#include "engine/core/TypeRegistry.h"
#include "run/SoundManager.h"

using namespace spire;

void Hero::PlayAudioJump() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio("Jump", Vector3());
}

void Hero::PlayAudioClimb() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudio("Climb", Vector3());
}

void Hero::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("id", id);
  v.Field("icon", icon);
  v.Field("cost", cost);
}

void Hero::Register() {
  TypeRegistry::Register<Hero, Component>("Hero")
      .Method("PlayAudioJump", &Hero::PlayAudioJump)
      .Method("PlayAudioClimb", &Hero::PlayAudioClimb);
}
