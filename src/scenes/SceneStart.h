#pragma once
// SceneStart: the splash. The company text for 3 s, the mobile-services runtime initialised,
// for Simplified Chinese the health notice for 3 s more, then the home scene (build index 1),
// loaded directly without the loading overlay.

#include "engine/core/Component.h"

#include <string>

class SceneStart : public spire::Component {
 public:
  std::string analyticsAppId = "5c2e1f0a9b7d4e63a8f1c0d2b4e6a8f0";  // a setting no code reads
  spire::Ref<spire::GameObject> companyText;  // with a clip player; its default clip plays
  spire::Ref<spire::GameObject> warningText;  // with a clip player that has "FadeIn"

  void VisitFields(spire::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  spire::Sequence LoadSceneHome(float delayTime);
};
