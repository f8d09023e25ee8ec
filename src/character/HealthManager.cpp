/*
 * Runs a character's cycle of damage, death and return through the event bus. Awake records the
 * spawn pose and the bodies and subscribes; a "Damage" event that empties the health leads to Die,
 * which hands the body to the ragdoll and starts a timed sequence. That sequence fires "Restart",
 * and Initialize undoes the death. DamageObject is the sending side, a trigger that fires "Damage"
 * at what enters it.
 */
#include "character/HealthManager.h"

#include "character/GlobalEvents.h"
#include "character/ThirdPersonSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace Tolmar::ThirdPersonSystem {

using namespace spire;

void HealthManager::Awake() {
  m_Engine = GetComponent<ThirdPersonSystem>();
  // Taken once at creation, so wherever the character dies, it returns to the pose it had here.
  spawnPosition = transform()->Position();
  spawnRotation = transform()->Rotation();
  ragdollRigidbodies.clear();
  // Own body first: Die treats entry 0 as the hero's body and the rest as the ragdoll.
  if (Rigidbody* own = GetComponent<Rigidbody>()) ragdollRigidbodies.emplace_back(own);
  // The search also returns the body on this object, which is skipped because it was already added
  // as entry 0.
  for (Rigidbody* body : gameObject()->GetComponentsInChildren<Rigidbody>(true))
    if (body->gameObject() != gameObject()) ragdollRigidbodies.emplace_back(body);
  m_CurrentHealth = m_MaxHealth;

  // Registrations outlive components: hold this one weakly.
  Ref<HealthManager> self = this;
  GlobalEvents::AddEvent("Damage", [self](GameObject* target, const std::any& amount) {
    if (HealthManager* h = self.Get()) h->Damage(target, amount);
  });
  GlobalEvents::AddEvent("Restart", [self](GameObject* target, const std::any& value) {
    if (HealthManager* h = self.Get()) h->Initialize(target, value);
  });
}

void HealthManager::Damage(GameObject* target, const std::any& amount) {
  if (target != gameObject()) return;
  m_CurrentHealth -= EventFloat(amount);
  // Health never goes below 0: with 30 left, 45 damage gives -15, which is set to 0 before
  // listeners hear of it.
  if (m_CurrentHealth <= 0) {
    m_CurrentHealth = 0;
    Die();
  }
  GlobalEvents::ExecuteEvent("OnHealthChanged", target, m_CurrentHealth);
}

void HealthManager::Die() {
  if (ThirdPersonSystem* engine = m_Engine.Get()) engine->SetEnabled(false);
  if (Animator* animator = GetComponent<Animator>()) animator->SetEnabled(false);
  if (CapsuleCollider* capsule = GetComponent<CapsuleCollider>()) capsule->SetSharedMaterial(nullptr);

  Vector3 velocity;
  if (!ragdollRigidbodies.empty()) {
    if (Rigidbody* own = ragdollRigidbodies[0].Get()) {
      // Read before the body turns kinematic, so that the ragdoll parts carry on with the speed
      // the hero had at death.
      velocity = own->Velocity();
      own->SetKinematic(true);
    }
  }
  for (std::size_t i = 1; i < ragdollRigidbodies.size(); ++i) {
    if (Rigidbody* part = ragdollRigidbodies[i].Get()) {
      part->SetUseGravity(true);
      part->SetVelocity(velocity);
    }
  }
  // The wait runs as a sequence, so Die returns and Damage can announce the 0 health without
  // blocking the game.
  StartSequence(RestartAfterWait());
}

Sequence HealthManager::RestartAfterWait() {
  co_await Wait(m_WaitToRestart);
  // Fired without a target, and Initialize ignores the target anyway, so each living HealthManager
  // subscribed to it resets, not just the one that died.
  GlobalEvents::ExecuteEvent("Restart");
}

void HealthManager::Initialize(GameObject* /*target*/, const std::any& /*value*/) {
  if (ThirdPersonSystem* engine = m_Engine.Get()) engine->SetEnabled(true);
  if (Animator* animator = GetComponent<Animator>()) animator->SetEnabled(true);
  // The pose is restored while the own body is still kinematic; physics takes over again from the
  // spawn point below.
  transform()->SetPositionAndRotation(spawnPosition, spawnRotation);
  m_CurrentHealth = m_MaxHealth;
  if (!ragdollRigidbodies.empty())
    if (Rigidbody* own = ragdollRigidbodies[0].Get()) own->SetKinematic(false);
  GlobalEvents::ExecuteEvent("OnHealthChanged", gameObject(), m_CurrentHealth);
}

void HealthManager::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_MaxHealth", m_MaxHealth);
  v.Field("m_WaitToRestart", m_WaitToRestart);
}

void HealthManager::Register() { TypeRegistry::Register<HealthManager, Component>("HealthManager"); }

void DamageObject::OnTriggerEnter(Collider* other) {
  if (!other) return;
  // The target is the object holding the collider. Damage compares it with its own object, so a
  // collider on a child object does not hurt the parent.
  GlobalEvents::ExecuteEvent("Damage", other->gameObject(), m_DamageAmount);
}

void DamageObject::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_DamageAmount", m_DamageAmount);
}

void DamageObject::Register() { TypeRegistry::Register<DamageObject, Component>("DamageObject"); }

}  // namespace Tolmar::ThirdPersonSystem
