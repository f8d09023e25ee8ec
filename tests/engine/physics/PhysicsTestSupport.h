/*
 * Builds a fresh world with physics for a test, fills it with named shapes and advances it at a
 * fixed rate. The shape helpers go through Object, which places the object and sets its layer
 * before a collider is added, and they return the new component for further changes. Steps then
 * runs the frames. The Physics settings are static and outlive a world, so the fixture resets them
 * both before and after a test.
 */
#pragma once
// A bare world with only the physics subsystem, and helpers that build collider objects.

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace spire::testing {

class PhysicsTest : public ::testing::Test {
 protected:
  // The reset comes before AddSubsystem, so the new PhysicsWorld starts from default settings.
  PhysicsTest() {
    RegisterEngineTypes();
    Physics::ResetSettings();
    physics = world.AddSubsystem<PhysicsWorld>();
  }
  // This body runs before the members are destroyed, so `world` still exists during the reset.
  ~PhysicsTest() override { Physics::ResetSettings(); }

  GameObject* Object(const char* name, Vector3 position, Quaternion rotation = Quaternion::Identity(),
                     int layer = 0) {
    GameObject* o = world.CreateGameObject(name);
    o->transform()->SetPositionAndRotation(position, rotation);
    o->SetLayer(layer);
    return o;
  }
  BoxCollider* Box(const char* name, Vector3 center, Vector3 size,
                   Quaternion rotation = Quaternion::Identity(), int layer = 0, bool trigger = false) {
    GameObject* o = Object(name, center, rotation, layer);
    auto* c = o->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetTrigger(trigger);
    return c;
  }
  SphereCollider* Sphere(const char* name, Vector3 center, float radius, int layer = 0,
                         bool trigger = false) {
    GameObject* o = Object(name, center, Quaternion::Identity(), layer);
    auto* c = o->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetTrigger(trigger);
    return c;
  }
  CapsuleCollider* Capsule(const char* name, Vector3 center, float radius, float height, int layer = 0,
                           bool trigger = false) {
    GameObject* o = Object(name, center, Quaternion::Identity(), layer);
    auto* c = o->AddComponent<CapsuleCollider>();
    c->SetRadius(radius);
    c->SetHeight(height);
    c->SetTrigger(trigger);
    return c;
  }
  // A hero-like body: origin at the feet, capsule radius 0.3 and height 1.8, rotation frozen.
  Rigidbody* Hero(Vector3 feet, int layer = 15) {
    GameObject* o = Object("Hero", feet, Quaternion::Identity(), layer);
    auto* capsule = o->AddComponent<CapsuleCollider>();
    // Half the height, so the capsule spans y 0.9 − 0.9 = 0 to 0.9 + 0.9 = 1.8 above the feet.
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    auto* body = o->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    return body;
  }
  // Frames of one physics step each.
  void Steps(int n) {
    // 50 steps make one second of simulated time.
    for (int i = 0; i < n; ++i) world.Frame(0.02f);
  }

  World world;
  PhysicsWorld* physics = nullptr;
};

// The tolerance applies to each component, not to the length of the difference; 0 demands equal
// values.
inline void ExpectVec(Vector3 actual, Vector3 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace spire::testing
