/*
 * Builds the hero and floor that the ability tests run on, and steps their world. The constructor
 * puts the hero together while he is still inactive, activates him, hooks up the event counters
 * and runs one tick, so a test starts with a character that is already running. Both scripted
 * abilities write into the rig's one journal, which shows the order of enters and exits across
 * them. Tests then set the abilities' wishes and call Tick to let the core act on them.
 */
#include "AbilityRig.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace spire;

namespace ability_test {

std::shared_ptr<AnimatorController> SmallController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Forward", AnimatorParameterType::Float);
  c->AddParameter("Turn", AnimatorParameterType::Float);
  c->AddParameter("Horizontal", AnimatorParameterType::Float);
  int base = c->AddLayer("Base Layer", 1);
  auto clip = [&](const char* name, float length, bool loop) {
    auto k = std::make_shared<AnimationClip>();
    k->name = name;
    k->length = length;
    k->loop = loop;
    Motion m;
    m.kind = Motion::Kind::Clip;
    m.clip = c->AddClip(k);
    return m;
  };
  c->AddState(base, "Idle", clip("Idle", 1, true));
  c->AddState(base, "A", clip("A", 0.5f, false));
  c->AddState(base, "B", clip("B", 0.5f, false));
  // As long as A and B, but looping, so a test can tell the end of a clip from the end of one
  // round.
  c->AddState(base, "Loop", clip("Loop", 0.5f, true));
  c->Finish();
  return c;
}

AbilityRig::AbilityRig() {
  h.world().CreateGameObject("Main Camera")->SetTag("MainCamera");
  // The box is 1 high and centred at -0.5, so its top lies at y 0, where the capsule (centre 0.9,
  // height 1.8) has its lower end.
  Box({0, -0.5f, 0}, {40, 1, 40});

  World& w = h.world();
  // Deferred, so that the components are added and set up before ActivateTree brings them to life
  // together.
  hero = w.CreateGameObjectDeferred("Hero");
  hero->SetLayer(Layer::kCharacter);
  capsule = hero->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0, 0.9f, 0});
  body = hero->AddComponent<Rigidbody>();
  animator = hero->AddComponent<Animator>();
  animator->SetController(SmallController());
  animator->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
  hero->AddComponent<tps::InputManager>();
  core = hero->AddComponent<tps::ThirdPersonSystem>();
  // A is added before B, and that order decides which of them takes an empty slot when both want
  // it.
  a = hero->AddComponent<ScriptedAbility>();
  a->label = "A";
  a->m_EnterState = "A";
  a->journal = &journal;
  b = hero->AddComponent<ScriptedAbility>();
  b->label = "B";
  b->m_EnterState = "B";
  b->journal = &journal;
  animatorManager = hero->AddComponent<tps::AnimatorManager>();
  behaviour = hero->AddComponent<Behaviour>();
  core->m_BehavioursToDisable.emplace_back(behaviour);
  w.ActivateTree(hero);
  core->OnAnyAbilityEnters.Add([this] { ++entersRaised; });
  core->OnAnyAbilityExits.Add([this] { ++exitsRaised; });
  // Neither ability wants to enter yet, so the slot stays empty, but each has been asked once:
  // tryEnterCalls is already 1 when a test begins.
  Tick();
}

GameObject* AbilityRig::Box(Vector3 position, Vector3 size, Vector3 euler, int layer) {
  GameObject* o = h.world().CreateGameObject("Box");
  o->SetLayer(layer);
  o->transform()->SetPosition(position);
  o->transform()->SetEulerAngles(euler);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

void AbilityRig::Tick(int n) {
  for (int i = 0; i < n; ++i) h.world().Frame(Time::FixedDeltaTime());
}

}  // namespace ability_test
