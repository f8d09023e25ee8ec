// Holds linked to an animated object (MyParent): climbed by the bot on their floors, the
// sliding grip has played its tween and the turning ledge has set its wheel turning.

#include "ScenarioHarness.h"

#include "app/Autoplay.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "run/GameManager.h"

#include <gtest/gtest.h>

#include <string>

using namespace spire;
using spire::testing::ScenarioHarness;

namespace {

// The first object under the tower whose name starts with `prefix`.
GameObject* FindPiece(Transform* t, const std::string& prefix) {
  if (t->gameObject()->Name().rfind(prefix, 0) == 0) return t->gameObject();
  for (int i = 0; i < t->ChildCount(); ++i)
    if (GameObject* found = FindPiece(t->GetChild(i), prefix)) return found;
  return nullptr;
}

}  // namespace

TEST(MovingHolds, TakenHoldsPlayTheirObjectsAnimation) {
  const struct {
    const char* floor;
    const char* piece;
  } cases[] = {{"Prefabs/MoutainFloors/F0Balcony", "Slide"}, {"Prefabs/MoutainFloors/F0Shuffle", "Wheel"}};
  for (auto c : cases) {
    ScenarioHarness h;
    GameManager::RequestRun(EGameMode::Levels, 2);
    ASSERT_TRUE(h.LoadScene("Game"));
    GameManager* game = GameManager::Find();
    GameObject* floor = Resources::LoadPrefab(c.floor);
    ASSERT_TRUE(game && floor);
    h.Step();
    game->moutainFloors = {Ref<GameObject>(floor)};
    ASSERT_TRUE(h.StepUntil([&] { return game->myHeroNow && !game->IsBuilding(); }, 20));
    GameObject* piece = FindPiece(game->containFloor->transform(), c.piece);
    ASSERT_NE(piece, nullptr) << c.floor;
    const Vector3 start = piece->transform()->LocalPosition();
    Autoplay::Install(h.world());
    ASSERT_TRUE(h.StepUntil([&] { return game->gameOver && game->rewardLife > 0; }, 60)) << c.floor;
    if (std::string(c.piece) == "Slide") {
      // 0.2 along the front face, to the climber's right (+x on a floor at yaw 0).
      EXPECT_NEAR(piece->transform()->LocalPosition().x - start.x, 0.2f, 1e-3f);
    } else {
      auto* animator = piece->GetComponent<Animator>();
      ASSERT_NE(animator, nullptr);
      EXPECT_EQ(animator->GetCurrentStateInfo(0).Name(), "Turn");
    }
  }
}
