/*
 * Enters the collider and rigidbody components in the type registry, each with its base type, then
 * has the material class install its own loader.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace spire {

void RegisterPhysicsTypes() {
  // The shared base goes in ahead of the three shapes that name it as their parent.
  TypeRegistry::Register<Collider, Component>("Collider");
  TypeRegistry::Register<BoxCollider, Collider>("BoxCollider");
  TypeRegistry::Register<SphereCollider, Collider>("SphereCollider");
  TypeRegistry::Register<CapsuleCollider, Collider>("CapsuleCollider");
  TypeRegistry::Register<Rigidbody, Component>("Rigidbody");
  PhysicMaterial::RegisterLoader();
}

}  // namespace spire
