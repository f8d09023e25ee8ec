#pragma once
// Pick-ups on the facade: coins, extra time and the arrow that lifts the hero to the roof. Each
// reacts to the first collider that enters its trigger (in a run only the hero moves) and hands
// the consequence to the run controller.

#include "engine/core/Component.h"

// Coins: plays "CollectCoin", adds `amount` to the run's coins (the HUD banks them) and goes.
class CoinObject : public spire::Component {
 public:
  int amount = 1;  // coins granted

  void OnTriggerEnter(spire::Collider* other) override;
  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 private:
  bool collected_ = false;  // a second contact before the object is gone counts nothing
};

// Extra time: plays "CollectCoin", adds `amount` seconds to the budget and goes.
class LifeObject : public spire::Component {
 public:
  int amount = 1;  // seconds added to the time budget

  void OnTriggerEnter(spire::Collider* other) override;
  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 private:
  bool collected_ = false;
};

// The arrow: stays only from level 10 on, with `percentShow` percent chance (decided once, on
// its first frame). Touched while steering is free it starts the lift to the roof; touched while
// steering is locked it is used up without effect.
class CollArrowUp : public spire::Component {
 public:
  static constexpr int kFirstLevel = 10;  // no arrow stays below this level

  int percentShow = 15;  // chance of staying, percent, from level 10 on

  void OnTriggerEnter(spire::Collider* other) override;
  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;

 private:
  bool used_ = false;
};
