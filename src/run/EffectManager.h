#pragma once
// The game's effect facade, one per process and kept across scene loads: creates short-lived
// effect objects (particle bursts) from templates at a point and destroys them a few seconds
// later. Templates are looked up by name under "Prefabs/Effects/" once, misses included.

#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "ui/framework/SingletonMono.h"

#include <map>
#include <string>

class EffectManager : public Brenvik::Core::SingletonMono<EffectManager> {
 public:
  // Seconds an effect created by the Show/Spawn/Play operations lives.
  static constexpr float kEffectLifetime = 3;

  // ---- scene data (when no scene sets them, the templates "Prefabs/Effects/CoinBlast" and
  // "Prefabs/Effects/Blood" are used)
  spire::Ref<spire::GameObject> coinBlastEffect;  // coin burst
  spire::Ref<spire::GameObject> bloodEffect;      // hit burst where a hazard strikes (dust and stars)
  // ---- loaded on first use
  spire::Ref<spire::GameObject> healOnce, metalHit, fireBurning;
  std::map<std::string, spire::Ref<spire::GameObject>> effectDict;  // by name; none = no such template

  void ShowBloodEffect(spire::Vector3 position);
  void PlayCoinBlastEffect(spire::Vector3 position);
  void SpawnHealOnce(spire::Vector3 position);
  void SpawnMetalHit(spire::Vector3 position);
  // Not destroyed automatically: the caller owns the fire.
  spire::GameObject* SpawnFireBurning(spire::Vector3 position);
  // The cached template for the name, else loads "Prefabs/Effects/<name>" (a miss is cached too).
  spire::GameObject* GetEffectObject(const std::string& name);
  // Creates the named effect at `position`, destroyed after `duration` seconds; none when there
  // is no such template.
  spire::GameObject* PlayEffect(const std::string& name, spire::Vector3 position,
                                float duration = kEffectLifetime);

  // Resource look-ups made for effect names so far (each name is looked up once).
  int EffectLookups() const { return effectLookups_; }

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;

 private:
  // Creates `original` at `position`; destroyed after `lifetime` seconds unless it is negative.
  static spire::GameObject* Spawn(const spire::GameObject* original, spire::Vector3 position, float lifetime);
  static spire::GameObject* LoadOnce(spire::Ref<spire::GameObject>& slot, const char* path);

  int effectLookups_ = 0;
};
