/*
 * Requests the run before loading the scene, then steps frames until the hero exists and building
 * has ended; a failed load or unfinished build gives null.
 */
#include "RunStart.h"

#include "run/GameManager.h"

namespace spire::testing {

GameObject* StartRun(ScenarioHarness& h, EGameMode mode, int level, float maxSeconds) {
  GameManager::RequestRun(mode, level);
  if (!h.LoadScene("Game")) return nullptr;
  h.StepUntil(
      [] {
        return GameManager::Find() && GameManager::Find()->myHeroNow && !GameManager::Find()->IsBuilding();
      },
      maxSeconds);
  GameManager* gm = GameManager::Find();
  if (!gm || gm->IsBuilding()) return nullptr;
  return gm->myHeroNow.Get();
}

}  // namespace spire::testing
