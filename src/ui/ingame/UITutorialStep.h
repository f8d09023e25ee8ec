#pragma once
// UITutorialStep: data of a tutorial step object (template content). `skip` marks a step the
// player may pass over and `tutorialContent` is a note for whoever edits the steps; the overlay
// reads neither (a step's object name is its hint key).

#include "engine/core/Component.h"

#include <string>

class UITutorialStep : public spire::Component {
 public:
  bool skip = false;
  std::string tutorialContent;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};
