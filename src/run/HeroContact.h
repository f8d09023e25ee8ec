#pragma once
// Contact tests shared by the goal and hazard triggers.

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"

// True when the collider's object is on the layer named "Character".
inline bool IsCharacter(const spire::Collider* other) {
  return other && other->gameObject()->Layer() == spire::Layer::NameToLayer("Character");
}
