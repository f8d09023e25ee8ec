#pragma once
// The character's small health model, wired through the event bus: "Damage" lowers the health
// of the object it is aimed at; at 0 the character dies as a ragdoll and, after
// m_WaitToRestart seconds, "Restart" puts it back at its spawn pose with full health.
// Every change is announced as "OnHealthChanged".

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Sequence.h"

#include <any>
#include <vector>

namespace spire {
class GameObject;
class Rigidbody;
}  // namespace spire

namespace Tolmar::ThirdPersonSystem {

class ThirdPersonSystem;

class HealthManager : public spire::Component {
 public:
  float m_MaxHealth = 100;
  float m_WaitToRestart = 1;  // seconds between death and "Restart"
  float m_CurrentHealth = 0;
  std::vector<spire::Ref<spire::Rigidbody>> ragdollRigidbodies;  // own body first, then children's
  spire::Ref<ThirdPersonSystem> m_Engine;
  spire::Vector3 spawnPosition;
  spire::Quaternion spawnRotation;

  float MaximumHealth() const { return m_MaxHealth; }
  float HealthValue() const { return m_CurrentHealth; }

  // "Damage" handler: only for damage aimed at this object.
  void Damage(spire::GameObject* target, const std::any& amount);
  // "Restart" handler: back to life at the spawn pose.
  void Initialize(spire::GameObject* target, const std::any& value);

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;

 private:
  void Die();
  spire::Sequence RestartAfterWait();
};

// A trigger volume that deals m_DamageAmount to whatever enters it.
class DamageObject : public spire::Component {
 public:
  float m_DamageAmount = 10;

  void OnTriggerEnter(spire::Collider* other) override;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};

}  // namespace Tolmar::ThirdPersonSystem
