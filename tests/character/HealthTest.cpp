// The small health model on the hero, wired through the event bus: damage, death as a
// ragdoll, the timed restart at the spawn point, damage volumes and the health bar.

#include "HeroFixture.h"
#include "character/GlobalEvents.h"
#include "character/HealthBarUIManager.h"
#include "character/HealthManager.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

#include <vector>

using namespace spire;
using namespace hero_test;
using tps::GlobalEvents;

namespace {

// Adds a health manager and one ragdoll part to the hero, and records the health events raised on
// the bus. The bus is one list shared by the whole process, so it is emptied before the scene
// loads and again after each test.
class HeroHealth : public HeroScene {
 protected:
  void SetUp() override {
    // Must come before the scene loads: clearing later would also drop handlers that the scene's
    // own components add while it starts.
    GlobalEvents::gameEvents().clear();
    HeroScene::SetUp();
    // A ragdoll part below the hero, to see it take over the hero's momentum.
    GameObject* part = h.world().CreateGameObjectDeferred("RagdollPart", hero->transform()->Find("Hips"));
    ragdollPart = part->AddComponent<Rigidbody>();
    ragdollPart->SetKinematic(true);
    ragdollPart->SetUseGravity(false);
    // The part becomes active before the health manager is added, so it is already in the
    // hierarchy whenever the manager collects its ragdoll bodies.
    h.world().ActivateTree(part);
    health = hero->AddComponent<tps::HealthManager>();  // spawn point: where the hero stands now
    GlobalEvents::AddEvent("OnHealthChanged", [this](GameObject* target, const std::any& value) {
      changes.push_back({target, tps::EventFloat(value)});
    });
  }
  // The recording handler captures this fixture, which gtest destroys right after TearDown. Left
  // on the bus, it would write into a dead object at the next event.
  void TearDown() override { GlobalEvents::gameEvents().clear(); }

  struct Change {
    GameObject* target;
    float health;
  };
  tps::HealthManager* health = nullptr;
  Rigidbody* ragdollPart = nullptr;
  // Holds the events for any target in the order raised, so tests check the target as well as the
  // value.
  std::vector<Change> changes;
};

}  // namespace

TEST_F(HeroHealth, RagdollBodiesAreTheHeroFirstThenItsParts) {
  ASSERT_EQ(health->ragdollRigidbodies.size(), 2u);
  EXPECT_EQ(health->ragdollRigidbodies[0].Get(), body);
  EXPECT_EQ(health->ragdollRigidbodies[1].Get(), ragdollPart);
  EXPECT_FLOAT_EQ(health->HealthValue(), 100);
  EXPECT_FLOAT_EQ(health->MaximumHealth(), 100);
}

TEST_F(HeroHealth, DamageForSomeoneElseChangesNothing) {
  GameObject* other = h.world().CreateGameObject("Other");
  // The event goes out to the whole bus, and the manager has to compare the target with its own
  // object. The 50 for "Other" must leave 100; the 30 for the hero gives 70 and exactly one
  // change.
  GlobalEvents::ExecuteEvent("Damage", other, 50.0f);
  EXPECT_FLOAT_EQ(health->HealthValue(), 100);
  EXPECT_TRUE(changes.empty());
  GlobalEvents::ExecuteEvent("Damage", hero, 30.0f);
  EXPECT_FLOAT_EQ(health->HealthValue(), 70);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].target, hero);
  EXPECT_FLOAT_EQ(changes[0].health, 70);
  EXPECT_TRUE(core->IsEnabled());
}

TEST_F(HeroHealth, DamageOfExactlyTheRemainingHealthKillsAndTheHeroRestartsAtTheSpawnPoint) {
  Vector3 spawn = hero->transform()->Position();
  input->m_Camera = nullptr;
  input->Move({0, 1});
  h.StepSeconds(0.5f);
  input->Move({0, 0});
  ASSERT_GT(hero->transform()->Position().z, 1.0f);
  // Read before the damage, because death makes the hero's body kinematic and the ragdoll part is
  // compared with the speed from before.
  Vector3 momentum = body->Velocity();

  // 100 - 40 leaves 60, and 60 - 60 is exactly 0, so the death check has to include zero.
  GlobalEvents::ExecuteEvent("Damage", hero, 40.0f);
  GlobalEvents::ExecuteEvent("Damage", hero, 60.0f);
  EXPECT_FLOAT_EQ(health->HealthValue(), 0);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_FLOAT_EQ(changes[1].health, 0);
  EXPECT_FALSE(core->IsEnabled());
  EXPECT_FALSE(animator->IsEnabled());
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_EQ(capsule->SharedMaterial(), nullptr);
  EXPECT_TRUE(ragdollPart->UseGravity());
  EXPECT_NEAR(Vector3::Distance(ragdollPart->Velocity(), momentum), 0, 1e-4f);

  // The active ability notices the disabled core and ends.
  h.Step(3);
  EXPECT_EQ(core->ActiveAbility(), nullptr);

  // The three steps above count toward the wait too. Together with 0.9 s they stay under 1 s, and
  // the next 0.2 s passes it.
  h.StepSeconds(0.9f);
  EXPECT_FALSE(core->IsEnabled());  // the restart waits m_WaitToRestart (1 s)
  h.StepSeconds(0.2f);
  EXPECT_TRUE(core->IsEnabled());
  EXPECT_TRUE(animator->IsEnabled());
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_FLOAT_EQ(health->HealthValue(), 100);
  EXPECT_LT(Vector3::Distance(hero->transform()->Position(), spawn), 0.05f);
  // The restart raises a change event of its own with full health, which is what lets a health bar
  // refill.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_FLOAT_EQ(changes[2].health, 100);
  h.Step(5);
  EXPECT_EQ(core->ActiveAbility(), locomotion);
}

TEST_F(HeroHealth, DamageVolumeHurtsWhatEntersIt) {
  // The near face is at z = 2 - 0.5 = 1.5, so the capsule of radius 0.3 touches it when the hero
  // reaches about z = 1.2.
  GameObject* spikes = Box("Spikes", {0, 0.5f, 2}, {2, 1, 1}, {}, Layer::kTrigger);
  spikes->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* damage = spikes->AddComponent<tps::DamageObject>();
  damage->m_DamageAmount = 25;
  input->m_Camera = nullptr;
  input->Move({0, 1});
  // Stops at the first change, so 75 stands for a single hit of 25.
  ASSERT_TRUE(h.StepUntil([&] { return !changes.empty(); }, 2));
  EXPECT_FLOAT_EQ(health->HealthValue(), 75);
  EXPECT_EQ(changes[0].target, hero);
}

TEST_F(HeroHealth, HealthBarFollowsThePlayersHealth) {
  // Created deferred so that the image is assigned before the manager becomes active.
  GameObject* bar = h.world().CreateGameObjectDeferred("HealthBar");
  auto* image = bar->AddComponent<Image>();
  image->type = ImageType::Filled;
  auto* ui = bar->AddComponent<tps::HealthBarUIManager>();
  ui->m_HealhtBarImage = image;
  h.world().ActivateTree(bar);
  EXPECT_EQ(ui->m_Character.Get(), health);  // found through the "Player" tag

  GlobalEvents::ExecuteEvent("Damage", hero, 30.0f);
  EXPECT_NEAR(image->FillAmount(), 0.7f, 1e-6f);
  // Sent straight to the bus, past any health manager. If the bar took it, the fill would no
  // longer be 70 / 100 = 0.7.
  GlobalEvents::ExecuteEvent("OnHealthChanged", h.world().CreateGameObject("Someone"), 10.0f);
  EXPECT_NEAR(image->FillAmount(), 0.7f, 1e-6f);  // not the watched character
}
