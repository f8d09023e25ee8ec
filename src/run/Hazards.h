#pragma once
// Hazards on the facade that knock the hero off (see KnockOff.h): obstacles that may or may not
// stand on a floor, vines that are dangerous part of the time, and crumbling holds that throw a
// hero who is hanging on them when their test comes.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider.h"

// An obstacle: on creation shows one of its looks (a random child) and stays with
// min(showRate + level, 100) percent chance. A contact breaks it, silences the music and
// knocks the hero off.
class ObstacleObject : public spire::Component {
 public:
  float rangeCheck = 10;  // radius of the collider sweep at contact, units
  int showRate = 100;     // chance of staying before the level bonus, percent

  void OnTriggerEnter(spire::Collider* other) override;
  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;

 private:
  bool broken_ = false;
};

// A vine: its trigger is on for damageTime seconds, then off for safeTime, from its first
// frame on. A contact while it is on breaks it and knocks the hero off; the music plays on.
class ShardVine : public spire::Component {
 public:
  float rangeCheck = 10;                       // units
  float damageTime = 2;                        // seconds dangerous in each cycle
  float safeTime = 2;                          // seconds harmless in each cycle
  spire::Ref<spire::BoxCollider> boxCollider;  // the switched trigger; own, fetched on the first frame
  spire::Ref<spire::GameObject> thorns;        // optional look, shown exactly while the trigger is on

  void OnTriggerEnter(spire::Collider* other) override;
  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;

 private:
  spire::Sequence Cycle();
  bool broken_ = false;
};

// A crumbling hold (on the hold object itself): at its first frame and every damageTime +
// safeTime seconds after, a hero hanging on it is thrown off; the hold then stops testing.
class HideRock : public spire::Component {
 public:
  static constexpr float kRangeCheck = 10;  // radius of the collider sweep, units

  float damageTime = 2;                   // first wait of each cycle, seconds
  float safeTime = 2;                     // second wait of each cycle, seconds
  spire::Ref<spire::GameObject> warning;  // optional look, shown during the second wait (before a test)

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;

 private:
  spire::Sequence Cycle();
  bool HeroHangsHere() const;
};
