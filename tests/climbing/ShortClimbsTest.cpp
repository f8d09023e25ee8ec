// The drop to a ledge and the three short climbs: each one's entry test accepted and rejected
// at the bounds of its own search geometry (set-up defaults), on a bare hero standing at the
// origin facing +z in front of boxes built for each case; then the hero template carried over
// each obstacle by its clip.

#include "ScenarioHarness.h"

#include "character/ThirdPersonSystem.h"
#include "climbing/ClimbingAbility.h"
#include "climbing/DropToClimbAbility.h"
#include "climbing/LowerClimbAbility.h"
#include "climbing/StepUpAbility.h"
#include "climbing/VaultAbility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputManager.h"
#include "run/GameManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace spire;
using spire::testing::ScenarioHarness;
using Tolmar::ThirdPersonSystem::InputManager;
using Tolmar::ThirdPersonSystem::ThirdPersonSystem;
using namespace Tolmar::ThirdPersonSystem::ClimbingSystem;

struct Box {
  Vector3 center, size;
  const char* layer = "Climbable";
  float pitch = 0;  // degrees about x (a leaning face)
};

// Boxes on their own objects (origin at the front top edge's centre, like a hold) and a bare
// hero at the origin: capsule, body, core and input, with one ability under test. The
// abilities' own ticks are off: the tests call the entry test themselves.
class Yard {
 public:
  explicit Yard(const std::vector<Box>& boxes) {
    World& world = h.world();
    nlohmann::json doc = nlohmann::json::array();
    int n = 0;
    for (const Box& b : boxes) {
      Vector3 origin{b.center.x, b.center.y + b.size.y / 2, b.center.z - b.size.z / 2};
      Vector3 offset = b.center - origin;
      doc.push_back({{"name", "Box" + std::to_string(++n)},
                     {"layer", b.layer},
                     {"position", {origin.x, origin.y, origin.z}},
                     {"rotation", {b.pitch, 0, 0}},
                     {"components",
                      {{{"type", "BoxCollider"},
                        {"center", {offset.x, offset.y, offset.z}},
                        {"size", {b.size.x, b.size.y, b.size.z}}}}}});
    }
    for (GameObject* root : BuildObjectTrees(world, doc, "short climb test")) world.ActivateTree(root);
    hero = world.CreateGameObject("Hero");
    hero->SetLayer(Layer::kCharacter);
    auto* capsule = hero->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    hero->AddComponent<Rigidbody>()->SetKinematic(true);
    input = hero->AddComponent<InputManager>();
    engine = hero->AddComponent<ThirdPersonSystem>();
  }

  template <class T>
  T* With() {
    T* ability = hero->AddComponent<T>();
    if constexpr (std::is_base_of_v<ThirdPersonAbstractClimbing, T>)
      ability->m_ClimbableMask = LayerMask{1u << Layer::kClimbable};
    h.Step();
    ability->SetEnabled(false);
    engine->SetEnabled(false);  // keeps the grounded flag the test sets
    return ability;
  }

  void Place(Vector3 at, float yaw = 0) {
    hero->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
  }
  void Jump(bool pressed) { input->jumpButton().WasPressed(pressed); }

  ScenarioHarness h;
  GameObject* hero = nullptr;
  InputManager* input = nullptr;
  ThirdPersonSystem* engine = nullptr;
};

// The ground under everything: top at y = 0.
const Box kGround{{0, -0.5f, 0}, {20, 1, 20}, "Ground"};

TEST(ShortClimbs, VaultTakesThinObstaclesInReachOnAJumpPress) {
  struct Case {
    const char* what;
    float front, top, thickness;  // face z, top height, depth along z
    bool jump, accepted;
  };
  // Reach: the search capsule starts two radii behind the hero and sweeps 2.3; the top column
  // reaches 2 ahead. Tops between E = 0.35 and S = 1.3 above the feet.
  const Case cases[] = {
      {"a 0.25 wall 1.0 high, 1 m ahead", 1.0f, 1.0f, 0.25f, true, true},
      {"the same without a jump press", 1.0f, 1.0f, 0.25f, false, false},
      {"a 0.5 block: climbable 0.4 behind its face", 1.0f, 1.0f, 0.5f, true, false},
      {"a wall 0.3 thick: just clear behind", 1.0f, 1.0f, 0.3f, true, true},
      {"top 1.25 high, under S", 1.0f, 1.25f, 0.25f, true, true},
      {"top 1.4 high: the rays start inside it", 1.0f, 1.4f, 0.25f, true, false},
      {"top 0.7 high", 1.0f, 0.7f, 0.25f, true, true},
      // Just above E the capsule's lower sphere meets the top edge first, with a normal too
      // steep for a wall: no ledge.
      {"top 0.45 high: the capsule touches its edge, not its face", 1.0f, 0.45f, 0.25f, true, false},
      {"top 0.3 high: below where the rays end", 1.0f, 0.3f, 0.25f, true, false},
      {"1.8 ahead, inside the reach", 1.8f, 1.0f, 0.25f, true, true},
      {"2.2 ahead, out of reach", 2.2f, 1.0f, 0.25f, true, false},
  };
  for (const Case& c : cases) {
    Yard yard({kGround, {{0, c.top / 2, c.front + c.thickness / 2}, {2, c.top, c.thickness}}});
    auto* vault = yard.With<VaultAbility>();
    yard.Place({0, 0, 0});
    yard.Jump(c.jump);
    EXPECT_EQ(vault->TryEnterAbility(), c.accepted) << c.what;
  }
}

TEST(ShortClimbs, StepUpTakesLowStepsOnTheGroundUnlessPushedBack) {
  struct Case {
    const char* what;
    float front, top;
    bool grounded;
    float inputZ;  // the camera-relative input along the hero's facing
    bool ceiling, accepted;
    float yaw = 0;  // the hero faces +z, or -z (180) with the step on that side
  };
  // Tops between E = 0.15 and S = 0.6; the capsule (R 0.15) reaches 0.5 ahead of the feet.
  const Case cases[] = {
      {"a 0.5 step 0.3 ahead", 0.3f, 0.5f, true, 1, false, true},
      {"standing still", 0.3f, 0.5f, true, 0, false, true},
      {"pushing a little back", 0.3f, 0.5f, true, -0.05f, false, true},
      {"pushing back", 0.3f, 0.5f, true, -0.5f, false, false},
      {"in the air", 0.3f, 0.5f, false, 1, false, false},
      {"a 0.7 block: taller than S", 0.3f, 0.7f, true, 1, false, false},
      {"a 0.1 kerb: below E", 0.3f, 0.1f, true, 1, false, false},
      {"0.8 ahead: out of reach", 0.8f, 0.5f, true, 1, false, false},
      {"a ceiling over the step", 0.3f, 0.5f, true, 1, true, false},
      // Toward a step that lies toward -z in the world (a tower face turned round): "back" is
      // away from the step, whichever way the hero faces.
      {"facing -z, walking on", 0.3f, 0.5f, true, 1, false, true, 180},
      {"facing -z, pushing back", 0.3f, 0.5f, true, -0.5f, false, false, 180},
  };
  for (const Case& c : cases) {
    const float z = c.yaw == 0 ? 1.0f : -1.0f;
    std::vector<Box> boxes{kGround, {{0, c.top / 2, z * (c.front + 1)}, {2, c.top, 2}}};
    if (c.ceiling) boxes.push_back({{0, c.top + 0.5f, z * (c.front + 1)}, {2, 0.2f, 2}, "Ground"});
    Yard yard(boxes);
    auto* step = yard.With<StepUpAbility>();
    yard.Place({0, 0, 0}, c.yaw);
    yard.engine->IsGrounded(c.grounded);
    yard.input->m_RelativeInput = {0, 0, z * c.inputZ};
    EXPECT_EQ(step->TryEnterAbility(), c.accepted) << c.what;
  }
}

TEST(ShortClimbs, LowerClimbTakesMediumBlocksInTheAirOrOnAJump) {
  struct Case {
    const char* what;
    float top, depth;
    bool grounded, jump, accepted;
  };
  // Tops between E = 0.4 and S = 1.1; a floor must lie behind the top for the hero to stand on.
  const Case cases[] = {
      {"a 1.0 block, jumping from the ground", 1.0f, 2, true, true, true},
      {"the same block, standing", 1.0f, 2, true, false, false},
      {"the same block, in the air", 1.0f, 2, false, false, true},
      {"a 1.2 block: taller than S", 1.2f, 2, false, true, false},
      {"a 0.3 block: below E", 0.3f, 2, false, true, false},
      {"a 0.25 wall: nothing to stand on behind its top", 1.0f, 0.25f, false, true, false},
  };
  for (const Case& c : cases) {
    Yard yard({kGround, {{0, c.top / 2, 0.5f + c.depth / 2}, {2, c.top, c.depth}}});
    auto* lower = yard.With<LowerClimbAbility>();
    yard.Place({0, 0, 0});
    yard.engine->IsGrounded(c.grounded);
    yard.Jump(c.jump);
    EXPECT_EQ(lower->TryEnterAbility(), c.accepted) << c.what;
  }
}

TEST(ShortClimbs, DropOnlyAtAVerticalOpenEdgeOnTheDroppableLayer) {
  struct Case {
    const char* what;
    float heroZ;           // the balcony's edge is at z = 0; the hero faces +z (out over it)
    float pitch;           // lean of the balcony's face, degrees
    bool automatic, held;  // m_AutomaticDrop, drop button held
    bool obstacle;         // something right in front of the face, below the edge
    bool accepted;
  };
  const Case cases[] = {
      {"0.2 back from the edge", -0.2f, 0, true, false, false, true},
      {"0.5 back: the edge test does not reach", -0.5f, 0, true, false, false, false},
      {"a face leaning back 3 degrees", -0.2f, -3, true, false, false, true},
      {"a face leaning back 10 degrees", -0.2f, -10, true, false, false, false},
      {"a crate against the face", -0.2f, 0, true, false, true, false},
      {"manual drop, button up", -0.2f, 0, false, false, false, false},
      {"manual drop, button held", -0.2f, 0, false, true, false, true},
  };
  for (const Case& c : cases) {
    std::vector<Box> boxes{{{0, -2, -2}, {4, 4, 4}, "Ground", c.pitch}};
    if (c.obstacle) boxes.push_back({{0, -0.2f, 0.1f}, {1, 0.4f, 0.2f}, "Default"});
    Yard yard(boxes);
    auto* drop = yard.With<DropToClimbAbility>();
    drop->m_DroppableLayer = LayerMask{1u << Layer::kGround};
    drop->m_AutomaticDrop = c.automatic;
    yard.Place({0, 0, c.heroZ});
    yard.input->dropButton().IsPressed(c.held);
    EXPECT_EQ(drop->TryEnterAbility(), c.accepted) << c.what;
  }
}

TEST(ShortClimbs, DropTurnsTheHeroOutOverTheEdgeAndKeepsHimBackFromIt) {
  Yard yard({{{0, -2, -2}, {4, 4, 4}, "Ground"}});
  auto* drop = yard.With<DropToClimbAbility>();
  drop->m_DroppableLayer = LayerMask{1u << Layer::kGround};
  yard.Place({0.3f, 0, -0.1f}, 25);  // walking out a little askew
  ASSERT_TRUE(drop->TryEnterAbility());
  // Turned already by the test, whether or not the slot is then given.
  EXPECT_NEAR(yard.hero->transform()->Forward().z, 1.0f, 1e-3f);
  Vector3 target = drop->m_PositionFromLedge;
  EXPECT_NEAR(target.z, -0.2f, 1e-3f);  // m_OffseFromLedge behind the face
  EXPECT_NEAR(target.y, 0.0f, 1e-4f);   // at the hero's own height
}

// ---- the hero template carried over each obstacle by its clip

class TemplateYard {
 public:
  explicit TemplateYard(const nlohmann::json& boxes, Vector3 heroAt, float yaw = 0) {
    World& world = h.world();
    GameObject* gm = world.CreateGameObject("GameManager");
    gm->AddComponent<GameManager>()->SetEnabled(false);
    for (GameObject* root : BuildObjectTrees(world, boxes, "short climb yard")) world.ActivateTree(root);
    hero = Instantiate(Resources::LoadPrefab("Prefabs/Heroes/Hero"), heroAt, Quaternion::Euler(0, yaw, 0));
    hero->SetActive(true);
    input = hero->GetComponent<InputManager>();
  }
  Vector3 Position() const { return hero->transform()->Position(); }
  ScenarioHarness h;
  GameObject* hero = nullptr;
  InputManager* input = nullptr;
};

nlohmann::json BoxJson(const char* name, const char* layer, Vector3 origin, Vector3 center, Vector3 size) {
  return {{"name", name},
          {"layer", layer},
          {"position", {origin.x, origin.y, origin.z}},
          {"components",
           {{{"type", "BoxCollider"},
             {"center", {center.x, center.y, center.z}},
             {"size", {size.x, size.y, size.z}}}}}};
}

template <class T>
Tolmar::ThirdPersonSystem::ThirdPersonAbility* Get(GameObject* hero) {
  return hero->GetComponent<T>();
}

TEST(ShortClimbsOnTheHero, EachMoveEndsOnTheFarSideOrTopOfItsObstacle) {
  struct Case {
    const char* what;
    Tolmar::ThirdPersonSystem::ThirdPersonAbility* (*ability)(GameObject*);
    Vector3 size;  // obstacle, its face 1.2 ahead of the hero
    bool jump;
    float endZ, endY;  // where the hero's feet should be once the move has ended
  };
  const Case cases[] = {
      {"step up onto a 0.5 step", Get<StepUpAbility>, {1.2f, 0.5f, 2}, false, 1.6f, 0.5f},
      {"lower climb onto a 1.0 block", Get<LowerClimbAbility>, {1.2f, 1.0f, 2}, true, 1.6f, 1.0f},
      {"vault a 1.0 wall 0.25 thick", Get<VaultAbility>, {1.2f, 1.0f, 0.25f}, true, 2.0f, 0.0f},
  };
  for (const Case& c : cases) {
    nlohmann::json doc = nlohmann::json::array();
    doc.push_back(BoxJson("Ground", "Ground", {0, 0, 0}, {0, -0.5f, 0}, {20, 1, 20}));
    doc.push_back(
        BoxJson("Obstacle", "Climbable", {0, c.size.y, 1.2f}, {0, -c.size.y / 2, c.size.z / 2}, c.size));
    TemplateYard yard(doc, {0, 0, 0});
    yard.h.StepSeconds(0.3f);  // settle on the ground
    auto* ability = c.ability(yard.hero);
    ASSERT_NE(ability, nullptr) << c.what;
    bool started = false, ended = false;
    yard.input->Move({0, 1});
    ended = yard.h.StepUntil(
        [&] {
          if (c.jump && !started) yard.input->jumpButton().SetButtonState(true, false, true);
          if (ability->Active) started = true;
          return started && !ability->Active;
        },
        4);
    EXPECT_TRUE(started) << c.what;
    EXPECT_TRUE(ended) << c.what;
    yard.input->Move({0, 0});
    yard.h.StepSeconds(0.3f);
    // Within a quarter: on the step or block, or past the wall's far side (1.45) by the radius.
    EXPECT_NEAR(yard.Position().z, c.endZ, 0.25f) << c.what;
    EXPECT_NEAR(yard.Position().y, c.endY, 0.1f) << c.what;
  }
}

TEST(ShortClimbsOnTheHero, DropFromABalconyEndsHangingOnItsEdge) {
  // A balcony 4 high whose top front edge is a climbable lip (inside the balcony, flush with its
  // face); the hero walks out toward it.
  nlohmann::json doc = nlohmann::json::array();
  doc.push_back(BoxJson("Ground", "Ground", {0, 0, 0}, {0, -0.5f, 0}, {20, 1, 20}));
  doc.push_back(BoxJson("Balcony", "Ground", {0, 4, 0}, {0, -2, -2}, {4, 4, 4}));
  nlohmann::json lip = BoxJson("Lip", "Climbable", {0, 4, 0}, {0, -0.075f, 0.1f}, {1.2f, 0.15f, 0.2f});
  lip["rotation"] = {0, 180, 0};  // its forward into the balcony's face
  doc.push_back(lip);
  TemplateYard yard(doc, {0, 4, -1.2f});
  auto* drop = yard.hero->GetComponent<DropToClimbAbility>();
  auto* climb = yard.hero->GetComponent<ClimbingAbility>();
  yard.h.StepSeconds(0.3f);
  yard.input->Move({0, 1});  // toward +z: out to the edge
  bool dropped = false;
  bool hanging = yard.h.StepUntil(
      [&] {
        dropped = dropped || drop->Active;
        return dropped && climb->Active;
      },
      5);
  EXPECT_TRUE(dropped);
  ASSERT_TRUE(hanging);
  // He meant to go down: the grab neither points him back up onto the balcony (a grab after a
  // hop does) nor keeps him steered down (which lets go). He hangs and waits.
  EXPECT_EQ(yard.input->Move().x, 0.0f);
  EXPECT_EQ(yard.input->Move().y, 0.0f);
  yard.h.StepSeconds(1.0f);
  EXPECT_TRUE(climb->Active);
  EXPECT_NEAR(yard.Position().y, 4 - 1.5f, 0.1f);               // hanging 1.5 below the edge's top
  EXPECT_GT(yard.Position().z, 0.2f);                           // out in front of the face
  EXPECT_NEAR(yard.hero->transform()->Forward().z, -1, 0.05f);  // facing the balcony
}

// The low-wall terrace floor: the wall that splits the terrace also bars its edge, so a hero who
// walks out on the wrong side of it cannot shuffle past it to the route beyond (he has to go
// back up and vault it); along the edge the other way he shuffles freely.
TEST(ShortClimbsOnTheHero, TheLowWallFloorsWallBarsTheTerraceEdge) {
  for (float side : {-1.0f, 1.0f}) {
    TemplateYard yard(nlohmann::json::array(), {0.3f, 2.667f, -3.0f}, 180);  // on the terrace, facing out
    GameObject* floor = Instantiate(Resources::LoadPrefab("Prefabs/MoutainFloors/F0LowWall"), Vector3::Zero(),
                                    Quaternion::Identity());
    ASSERT_NE(floor, nullptr);
    floor->SetActive(true);
    auto* climb = yard.hero->GetComponent<ClimbingAbility>();
    yard.h.StepSeconds(0.3f);
    yard.input->Move({0, -1});  // toward -z: out over the edge
    ASSERT_TRUE(yard.h.StepUntil([&] { return climb->Active; }, 5)) << "never hung on the edge";
    yard.h.StepSeconds(1.0f);
    ASSERT_NEAR(yard.Position().y, 2.667f - 1.5f, 0.1f);
    const float from = yard.Position().x;
    yard.input->Move({side, 0});  // facing the wall (+z): his right is +x, the floor's u
    yard.h.StepSeconds(3.0f);
    EXPECT_TRUE(climb->Active);
    if (side < 0) {
      // Toward the low wall at x -0.9..-0.65: stopped short of it, his body on this side.
      EXPECT_GT(yard.Position().x, -0.65f + 0.3f) << "shuffled from " << from;
    } else {
      EXPECT_GT(yard.Position().x, from + 0.8f) << "the other way he shuffles on";
    }
  }
}

}  // namespace
