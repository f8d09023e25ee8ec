#pragma once
// TutorialRun: asks the scene's run controller for the tutorial run (the levels mode at
// `level`, 1 by default) before the controller builds its tower, and goes back to the home
// scene `homeDelay` seconds after the run is won, before the win screen would open. A lost run
// keeps the game-over screen (try again, or home). Used by "Game_Tutorial".

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

class TutorialRun : public spire::Component {
 public:
  int level = 1;
  float homeDelay = 2;  // game seconds from the win to the start of the way home

  void VisitFields(spire::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  spire::Sequence HomeAfterWin();
};
