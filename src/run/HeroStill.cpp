/*
 * Turns a hero template into a display figure. Make copies the template, switches off the root
 * components other than the transform, animator and look, adds the pedestal if asked, and then
 * moves the whole tree to the wanted layer. HeadPosition gives callers a point to aim a camera at.
 */
#include "run/HeroStill.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "run/HeroLook.h"

using namespace spire;

namespace HeroStill {

void SetLayerRecursively(GameObject* object, int layer) {
  if (!object) return;
  object->SetLayer(layer);
  Transform* t = object->transform();
  for (int i = 0; i < t->ChildCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

GameObject* Make(const GameObject* heroTemplate, Vector3 position, Quaternion rotation, int layer,
                 bool pedestal) {
  if (!heroTemplate) return nullptr;
  GameObject* copy = Instantiate(heroTemplate, position, rotation);
  copy->SetName(heroTemplate->Name() + " (still)");
  copy->SetTag("Untagged");
  // Covers the root object only; components on child objects stay as they are.
  for (const auto& c : copy->Components()) {
    Component* comp = c.get();
    if (comp == copy->transform() || dynamic_cast<Animator*>(comp) || dynamic_cast<HeroLook*>(comp)) continue;
    // Disabling alone is not relied on for the body: being kinematic, it is not moved by gravity
    // or forces.
    if (auto* body = dynamic_cast<Rigidbody*>(comp)) body->SetKinematic(true);
    comp->SetEnabled(false);
  }
  if (pedestal)
    if (GameObject* stand = Resources::LoadPrefab("Prefabs/Heroes/Pedestal"))
      Instantiate(stand, copy->transform(), false);
  // Comes after the pedestal is attached, so that the pedestal is put on the layer as well.
  SetLayerRecursively(copy, layer);
  return copy;
}

Vector3 HeadPosition(const GameObject* hero) {
  if (!hero) return {};
  const Transform* t = hero->transform();
  // The path must match the skeleton bone by bone; a rig with another chain gets the fixed height
  // below.
  if (const Transform* head = t->Find("Hips/Spine/Chest/Neck/Head")) return head->Position();
  return t->Position() + Vector3(0, 1.6f, 0);
}

}  // namespace HeroStill
