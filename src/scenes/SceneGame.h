#pragma once
// The game scene's controller.

#include "engine/core/Component.h"

// The game scene's own controller (the run is the run controller's): no banner during a run;
// makes sure the sound facade, and with it the music, exists when a run starts without the menus.
class SceneGame : public spire::Component {
 protected:
  void Start() override;
};
