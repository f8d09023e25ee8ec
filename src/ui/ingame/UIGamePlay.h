#pragma once
// UIGamePlay: the heads-up display of a run: time left, height climbed, coins of the run.

#include "ui/framework/UIBaseV3.h"

class UIGamePlay : public Brenvik::Core::UIBaseV3<UIGamePlay> {
 public:
  void OnStartGame(float totalHeight) { towerHeight = totalHeight; }
  void OnCollectCoin(int amount, spire::Vector2 screenPosition);
  void OnCollectLife(float amount, spire::Vector2 screenPosition);

  float towerHeight = 0;  // of the run in progress

 protected:
  void Update() override;
};
