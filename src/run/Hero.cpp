#include "run/Hero.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

using namespace spire;

void Hero::PlayAudioJump() { Log::Debug("Hero {}: jump sound", id); }

void Hero::PlayAudioClimb() { Log::Debug("Hero {}: climb sound", id); }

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
