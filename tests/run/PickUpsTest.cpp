// Pick-ups and hazards on the real "Game" scene: what they give, when they hurt, and the
// chances that decide whether obstacles and arrows stand on a floor.

#include "ScenarioHarness.h"

#include "climbing/ClimbingAbility.h"
#include "data/GameData.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "run/FailArea.h"
#include "run/GameManager.h"
#include "run/Hazards.h"
#include "run/MoveDown.h"
#include "run/MoveObject.h"
#include "run/PickUps.h"
#include "run/SoundManager.h"
#include "ui/ingame/UIGamePlay.h"

#include <gtest/gtest.h>

#include <vector>

using namespace spire;
using spire::testing::ScenarioHarness;
using Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbingAbility;

namespace {

class Items : public ::testing::Test {
 protected:
  Items() { recorder = &Audio::UseRecorder(); }
  void Build(int level = 2) {
    GameManager::RequestRun(EGameMode::Levels, level);
    ASSERT_TRUE(h.LoadScene("Game"));
    ASSERT_TRUE(h.StepUntil([&] { return gm() && gm()->myHeroNow && !gm()->IsBuilding(); }, 30));
  }
  GameManager* gm() { return GameManager::Find(); }
  Transform* hero() { return gm()->myHeroNow->transform(); }

  // An item with a trigger box around `at`, on the trigger layer, as the floor templates make them.
  template <class T>
  T* Place(Vector3 at, Vector3 size = {1, 1, 1}) {
    GameObject* object = h.world().CreateGameObject("Item");
    object->SetLayer(Layer::kTrigger);
    object->transform()->SetPosition(at);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(size);
    return object->AddComponent<T>();
  }

  float MusicVolume() {
    AudioSource* music = SoundManager::Instance()->audioSounceBGM.Get();
    return music ? music->Volume() : -1;
  }

  ScenarioHarness h;
  RecordingAudioBackend* recorder = nullptr;
};

// Share of copies of `original` that are still there a frame after they were made.
float StayShare(ScenarioHarness& h, GameObject* original, int copies) {
  std::vector<Ref<GameObject>> made;
  for (int i = 0; i < copies; ++i) {
    GameObject* copy = Instantiate(original);  // the template is inactive, as floor pieces are
    copy->SetActive(true);
    made.emplace_back(copy);
  }
  h.Step(2);
  int stayed = 0;
  for (auto& ref : made) stayed += ref ? 1 : 0;
  return static_cast<float>(stayed) / copies;
}

}  // namespace

TEST(ItemChances, AnObstacleStaysWithShowRatePlusTheLevelPercent) {
  const struct {
    int level, showRate;
    float share;
  } cases[] = {{3, 60, 0.63f}, {0, 100, 1.0f}, {20, 100, 1.0f}, {1, 0, 0.01f}, {50, 60, 1.0f}};
  for (auto c : cases) {
    ScenarioHarness h;
    GameData::Instance().levelSelected = c.level;
    GameObject* original = h.world().CreateGameObject("Obstacle");
    original->SetActive(false);
    for (const char* look : {"LookA", "LookB", "LookC"})
      h.world().CreateGameObject(look, original->transform())->SetActive(false);
    original->AddComponent<ObstacleObject>()->showRate = c.showRate;
    float share = StayShare(h, original, 3000);
    EXPECT_NEAR(share, c.share, 0.025f) << "level " << c.level << ", showRate " << c.showRate;
  }
}

TEST(ItemChances, AnObstacleShowsExactlyOneOfItsLooksEachTime) {
  ScenarioHarness h;
  GameData::Instance().levelSelected = 5;
  GameObject* original = h.world().CreateGameObject("Obstacle");
  original->SetActive(false);
  for (const char* look : {"LookA", "LookB", "LookC"})
    h.world().CreateGameObject(look, original->transform())->SetActive(false);
  original->AddComponent<ObstacleObject>();
  int shown[3] = {0, 0, 0};
  for (int i = 0; i < 300; ++i) {
    GameObject* copy = Instantiate(original);
    copy->SetActive(true);
    int active = 0;
    for (int k = 0; k < 3; ++k) {
      bool on = copy->transform()->GetChild(k)->gameObject()->ActiveSelf();
      active += on;
      shown[k] += on;
    }
    ASSERT_EQ(active, 1);
  }
  for (int k = 0; k < 3; ++k) EXPECT_GT(shown[k], 60) << "look " << k;
}

TEST(ItemChances, NoArrowBeforeLevelTenThenFifteenPercent) {
  const struct {
    int level;
    float share;
  } cases[] = {{1, 0}, {9, 0}, {10, 0.15f}, {36, 0.15f}};
  for (auto c : cases) {
    ScenarioHarness h;
    GameData::Instance().levelSelected = c.level;
    GameObject* original = h.world().CreateGameObject("Arrow");
    original->SetActive(false);
    original->AddComponent<CollArrowUp>();
    EXPECT_NEAR(StayShare(h, original, 3000), c.share, c.share > 0 ? 0.02f : 0.0f) << "level " << c.level;
  }
}

TEST_F(Items, CoinsGoToTheRunAndTheBankAndExtraTimeToTheBudget) {
  Build();
  GameManager* g = gm();
  GameData& data = GameData::Instance();
  UIGamePlay::Instance()->Show();  // in play
  h.Step(1);
  const int bank = data.coin;
  const float life = g->life;
  Vector3 at = hero()->Position() + Vector3(0, 1, 0);
  Ref<CoinObject> coin(Place<CoinObject>(at));
  coin->amount = 5;
  Ref<LifeObject> time(Place<LifeObject>(at));
  time->amount = 20;
  h.Step(3);  // the hero stands inside both triggers
  EXPECT_EQ(g->rewardCoin, 5);
  EXPECT_EQ(data.coin, bank) << "banked once the flying coins are launched";
  EXPECT_FLOAT_EQ(g->life, life + 20);
  EXPECT_FALSE(time);  // both are gone
  EXPECT_FALSE(coin);
  EXPECT_EQ(recorder->PlayCount("Audio/CollectCoin"), 2);
  // The heads-up display shows them flying: copies of its coin and clock, moving on their own.
  auto flying = [&](const std::string& name) {
    int n = 0;
    for (MoveObject* m : h.world().FindObjectsOfType<MoveObject>())
      n += m->gameObject()->Name() == name && m->isMove;
    return n;
  };
  EXPECT_EQ(flying("FlyLife(Clone)"), 1);
  EXPECT_GE(flying("FlyCoin(Clone)"), 1);
  h.StepSeconds(0.5f);
  EXPECT_EQ(flying("FlyCoin(Clone)"), 5);  // at most five per pick-up, 0.1 s apart
  EXPECT_EQ(data.coin, bank + 5);
  h.StepSeconds(0.7f);
  EXPECT_EQ(flying("FlyCoin(Clone)") + flying("FlyLife(Clone)"), 0) << "they flew and went";
}

TEST_F(Items, AVineHurtsOnlyInItsDangerousSeconds) {
  Build();
  ShardVine* vine = Place<ShardVine>({0, 30, 10});  // away from the hero
  BoxCollider* box = vine->GetComponent<BoxCollider>();
  h.Step(1);
  // Dangerous in seconds 0-2, 4-6, 8-10 ... of its life.
  const struct {
    float at;
    bool on;
  } phases[] = {{0.5f, true}, {1.9f, true},  {2.1f, false}, {3.9f, false}, {4.1f, true},
                {5.9f, true}, {6.1f, false}, {8.5f, true},  {10.5f, false}};
  float now = 0;
  for (auto p : phases) {
    h.StepSeconds(p.at - now);
    now = p.at;
    EXPECT_EQ(box->IsEnabled(), p.on) << "second " << p.at;
  }
  // A contact while it is off does nothing.
  ASSERT_FALSE(box->IsEnabled());
  Ref<ShardVine> ref(vine);
  vine->OnTriggerEnter(gm()->myHeroNow->GetComponent<Collider>());
  h.Step(1);
  EXPECT_TRUE(ref);
  EXPECT_EQ(gm()->myHeroNow->GetComponent<MoveDown>(), nullptr);
}

TEST_F(Items, ObstaclesAndVinesKnockTheHeroOffOnceAndSwitchOffTheTowerAround) {
  for (bool obstacle : {true, false}) {
    ScenarioHarness fresh;
    GameManager::RequestRun(EGameMode::Levels, 3);
    ASSERT_TRUE(fresh.LoadScene("Game"));
    ASSERT_TRUE(fresh.StepUntil([&] { return gm() && gm()->myHeroNow && !gm()->IsBuilding(); }, 30));
    GameManager* g = gm();
    g->lockControll = false;
    g->myHeroNow->transform()->SetPosition({0, 12, -4.6f});
    Vector3 at = g->myHeroNow->transform()->Position() + Vector3(0, 1, 0);
    GameObject* o = fresh.world().CreateGameObject(obstacle ? "Obstacle" : "Vine");
    o->SetLayer(Layer::kTrigger);
    o->transform()->SetPosition(at);
    fresh.world().CreateGameObject("Look", o->transform());
    o->AddComponent<BoxCollider>()->SetTrigger(true);
    if (obstacle)
      o->AddComponent<ObstacleObject>();
    else
      o->AddComponent<ShardVine>();
    Ref<GameObject> hazard(o);
    SoundManager::Instance()->PlayBGM();
    recorder->Clear();
    fresh.Step(3);
    EXPECT_EQ(recorder->PlayCount("Audio/BreakObstacle"), 1);
    EXPECT_FLOAT_EQ(MusicVolume(), obstacle ? 0.0f : 1.0f)
        << "an obstacle silences the music, a vine does not";
    EXPECT_NE(GameObject::Find("Blood(Clone)"), nullptr);  // the hit burst
    EXPECT_FALSE(hazard) << obstacle;
    EXPECT_TRUE(g->lockControll);
    EXPECT_EQ(g->myHeroNow->GetComponents<MoveDown>().size(), 1u);
    EXPECT_FALSE(g->hitColliders.empty());
    int off = 0;
    for (auto& c : g->hitColliders) off += c && !c->IsEnabled();
    EXPECT_GT(off, 0);
    // A second hazard on the way down does not knock him off again.
    GameObject* second = fresh.world().CreateGameObject("Obstacle2");
    second->SetLayer(Layer::kTrigger);
    fresh.world().CreateGameObject("Look", second->transform());
    second->transform()->SetPosition(g->myHeroNow->transform()->Position());
    second->AddComponent<BoxCollider>()->SetTrigger(true);
    second->AddComponent<ObstacleObject>();
    fresh.Step(3);
    EXPECT_EQ(g->myHeroNow->GetComponents<MoveDown>().size(), 1u);
  }
}

// A stand-in hero that only carries the ledge ability (no core, so it never ticks): the tests
// say what it holds.
class CrumblingHold : public Items {
 protected:
  void SetUp() override {
    Build();
    gm()->DestroyHero();
    h.Step(1);
    GameObject* hero = h.world().CreateGameObject("Hanging hero");
    hero->SetLayer(Layer::kCharacter);
    climbing = hero->AddComponent<ClimbingAbility>();
    gm()->myHeroNow = hero;
    gm()->failArea->transform()->SetPosition({0, -100, 0});
    rock = h.world().CreateGameObject("Grip7");
    rock->transform()->SetPosition({0, 20, -4.2f});
    other = h.world().CreateGameObject("Grip8");
  }
  void Hang(GameObject* hold, bool active = true) {
    climbing->Active = active;
    climbing->m_CurrentLedgeTransform = hold ? hold->transform() : nullptr;
  }
  bool Thrown() { return gm()->myHeroNow && gm()->myHeroNow->GetComponent<MoveDown>(); }

  ClimbingAbility* climbing = nullptr;
  GameObject* rock = nullptr;
  GameObject* other = nullptr;
};

TEST_F(CrumblingHold, ThrowsAHeroHangingOnItAtItsFirstTest) {
  Hang(rock);
  rock->AddComponent<HideRock>();
  h.Step(2);
  EXPECT_TRUE(Thrown());
  EXPECT_EQ(climbing->CurrentLedgeTransform(), nullptr);
  EXPECT_TRUE(gm()->lockControll);
}

TEST_F(CrumblingHold, TestsEveryFourSecondsAndSparesAHeroWhoLetGoOrHangsElsewhere) {
  Hang(other);
  rock->AddComponent<HideRock>();
  h.Step(2);
  EXPECT_FALSE(Thrown());
  // Takes the crumbling hold between two tests, lets go before the next one: safe.
  h.StepSeconds(1);
  Hang(rock);
  h.StepSeconds(2);
  Hang(rock, false);  // dropped off (the ability keeps its last hold)
  h.StepSeconds(1.5f);
  EXPECT_FALSE(Thrown());
  // Holds it through a test: thrown at that test (8 s after the first), not before.
  Hang(rock);
  h.StepSeconds(3.3f);  // 7.8 s
  EXPECT_FALSE(Thrown());
  h.StepSeconds(0.4f);
  EXPECT_TRUE(Thrown());
}
