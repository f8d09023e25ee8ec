#pragma once
// Still figures of hero templates, for the hero shop's turning preview and the icon sheet: a copy
// with no physics, input or abilities that keeps only its look and its idle animation, on a
// layer of its own (every part, the hat included) so that only the camera meant for it draws it.

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace spire {
class GameObject;
}

namespace HeroStill {

// A still copy of `heroTemplate` standing at `position`, on `layer`. With `pedestal` it stands on
// the shop's pedestal. Null when the template is null.
spire::GameObject* Make(const spire::GameObject* heroTemplate, spire::Vector3 position,
                        spire::Quaternion rotation, int layer, bool pedestal);

// Puts `object` and everything below it on `layer`.
void SetLayerRecursively(spire::GameObject* object, int layer);

// The hero's head bone in world space (the object's own position plus 1.6 up when it has none).
spire::Vector3 HeadPosition(const spire::GameObject* hero);

}  // namespace HeroStill
