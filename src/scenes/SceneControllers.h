#pragma once
// The controllers of the splash, home and game scenes.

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

// The home scene: loads the tables and the progress store, then shows the home screen.
class SceneHome : public spire::Component {
 protected:
  void Start() override;
};

// The game scene's own controller (the run is the run controller's): no banner during a run;
// makes sure the sound facade, and with it the music, exists when a run starts without the menus.
class SceneGame : public spire::Component {
 protected:
  void Start() override;
};

void RegisterSceneTypes();
