#pragma once
// UIGamePlay: the heads-up display of a run: time left, height climbed, coins of the run.

#include "ui/framework/UIBaseV3.h"

class UIGamePlay : public Brenvik::Core::UIBaseV3<UIGamePlay> {
 public:
  void OnStartGame(float totalHeight) { towerHeight = totalHeight; }
  void OnCollectCoin(int amount, spire::Vector2 screenPosition);
  void OnCollectLife(float amount, spire::Vector2 screenPosition);

  float towerHeight = 0;  // of the run in progress
  // Inactive templates of the flying coin and clock shown at a pick-up (each carries a
  // MoveObject that flies and removes the copy); none: no flight.
  spire::Ref<spire::GameObject> flyCoin;
  spire::Ref<spire::GameObject> flyLife;

  void VisitFields(spire::FieldVisitor& v) override;

 protected:
  void Update() override;

 private:
  static constexpr int kMaxFlyingCoins = 5;      // per pick-up
  static constexpr float kFlyingCoinGap = 0.1f;  // seconds between two flying coins
  spire::Sequence FlyCoins(int count);
  // A launched copy of `original` (a flying icon) at `localPosition` under the same parent.
  static void Launch(spire::GameObject* original, spire::Vector3 localPosition);
};
