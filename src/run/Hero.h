#pragma once
// The hero's own component on each hero template: its shop data and the sound events of its
// animations (bound by name from the clips).

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

#include <memory>

class Hero : public spire::Component {
 public:
  int id = 0;                           // hero id, used by the hero shop
  std::shared_ptr<spire::Sprite> icon;  // hero picture for the shop
  int cost = 1000;                      // price of the hero, coins

  // Animation events of the jump and climb clips.
  void PlayAudioJump();
  void PlayAudioClimb();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};
