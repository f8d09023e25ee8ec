#pragma once
// The home scene's controller.

#include "engine/core/Component.h"

// The home scene: loads the tables and the progress store, then shows the home screen.
class SceneHome : public spire::Component {
 protected:
  void Start() override;
};
