#pragma once
// TutorialRun: asks the scene's run controller for the tutorial run (the levels mode at
// `level`, 1 by default) before the controller builds its tower. Used by "Game_Tutorial".

#include "engine/core/Component.h"

class TutorialRun : public spire::Component {
 public:
  int level = 1;

  void VisitFields(spire::FieldVisitor& v) override;

 protected:
  void Awake() override;
};
