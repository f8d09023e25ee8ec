#pragma once
// The splash scene's controller.

#include "engine/core/Component.h"

#include <string>

// The splash: the company text, the health notice for Simplified Chinese, then the home scene.
class SceneStart : public spire::Component {
 public:
  std::string analyticsAppId;  // a setting no code reads
  spire::Ref<spire::GameObject> companyText;
  spire::Ref<spire::GameObject> warningText;

  void VisitFields(spire::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  spire::Sequence LoadSceneHome(float delayTime);
};
