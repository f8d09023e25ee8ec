#pragma once
// SceneHome: the home scene's controller. On its first frame: the language table, the
// configuration and achievement tables (started), the progress store, the tutorial prompt on
// a first start, then the home screen. The back key does nothing in the home scene.

#include "engine/core/Component.h"

class SceneHome : public spire::Component {
 protected:
  void Start() override;
};
