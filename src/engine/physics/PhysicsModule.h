#pragma once
// Registration entry point of the physics layer.

namespace spire {

// Registers the component types (Rigidbody, BoxCollider, SphereCollider, CapsuleCollider) with
// their fields, and the loader of physics materials (".physicMaterial").
void RegisterPhysicsTypes();

}  // namespace spire
