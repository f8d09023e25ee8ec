/*
 * Spawns copies of effect templates and schedules their destruction. The spawning methods all go
 * through Spawn, which turns a missing template into a null result. They differ in where the
 * template comes from: a field given a default in Awake, a field filled on first use, or the
 * dictionary keyed by name.
 */
#include "run/EffectManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

using namespace spire;

void EffectManager::Awake() {
  // A second manager destroys its own object and leaves before touching _instance or the
  // dictionary, so the first one stays in charge.
  if (EffectManager* existing = _instance.Get(); existing && existing != this) {
    spire::Destroy(gameObject());
    return;
  }
  _instance = this;
  DontDestroyOnLoad(gameObject());
  effectDict.clear();
  // Made on demand (no scene places one), the manager still has its two bursts.
  if (!coinBlastEffect) coinBlastEffect = Resources::LoadPrefab("Prefabs/Effects/CoinBlast");
  if (!bloodEffect) bloodEffect = Resources::LoadPrefab("Prefabs/Effects/Blood");
}

GameObject* EffectManager::Spawn(const GameObject* original, Vector3 position, float lifetime) {
  if (!original) return nullptr;
  GameObject* effect = Instantiate(original, position, Quaternion::Identity());
  // A lifetime of 0 still schedules destruction; only a negative one, as SpawnFireBurning passes,
  // leaves the object alive for the caller.
  if (effect && lifetime >= 0) spire::Destroy(effect, lifetime);
  return effect;
}

GameObject* EffectManager::LoadOnce(Ref<GameObject>& slot, const char* path) {
  // A failed load leaves the slot empty, so it is tried again on the next call, unlike a missed
  // name in effectDict.
  if (!slot) slot = Resources::LoadPrefab(path);
  return slot.Get();
}

void EffectManager::ShowBloodEffect(Vector3 position) { Spawn(bloodEffect.Get(), position, kEffectLifetime); }

void EffectManager::PlayCoinBlastEffect(Vector3 position) {
  Spawn(coinBlastEffect.Get(), position, kEffectLifetime);
}

void EffectManager::SpawnHealOnce(Vector3 position) {
  Spawn(LoadOnce(healOnce, "Prefabs/Effects/HealOnce"), position, kEffectLifetime);
}

void EffectManager::SpawnMetalHit(Vector3 position) {
  Spawn(LoadOnce(metalHit, "Prefabs/Effects/MetalHit"), position, kEffectLifetime);
}

GameObject* EffectManager::SpawnFireBurning(Vector3 position) {
  return Spawn(LoadOnce(fireBurning, "Prefabs/Effects/FireBurning"), position, -1);
}

GameObject* EffectManager::GetEffectObject(const std::string& name) {
  if (auto it = effectDict.find(name); it != effectDict.end()) return it->second.Get();
  ++effectLookups_;
  GameObject* original = Resources::LoadPrefab("Prefabs/Effects/" + name);
  effectDict.emplace(name, original);
  return original;
}

GameObject* EffectManager::PlayEffect(const std::string& name, Vector3 position, float duration) {
  return Spawn(GetEffectObject(name), position, duration);
}

void EffectManager::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("coinBlastEffect", coinBlastEffect);
  v.Field("bloodEffect", bloodEffect);
}

void EffectManager::Register() { TypeRegistry::Register<EffectManager, Component>("EffectManager"); }
