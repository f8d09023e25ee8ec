#pragma once
// Scene-wide lighting: ambient colour, distance fog and the default sky. A scene sets them
// with a RenderSettings component; the values stay in force until another one is enabled.

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Vector.h"
#include "engine/render/Material.h"

#include <memory>

namespace spire {

struct RenderSettingsData {
  Color ambientLight = {0.35f, 0.38f, 0.45f, 1};
  bool fog = false;
  Color fogColor = {0.6f, 0.7f, 0.8f, 1};
  float fogStartDistance = 30;       // world units from the camera: no fog before
  float fogEndDistance = 300;        // full fog from here
  std::shared_ptr<Material> skybox;  // drawn by cameras that clear to the sky and have no Skybox
};

class RenderSettings : public Component {
 public:
  void VisitFields(FieldVisitor& v) override;
  RenderSettingsData settings;

  static RenderSettingsData& Current();  // what the renderer uses now
  static void ResetCurrent();            // back to the defaults above

 protected:
  void OnEnable() override { Current() = settings; }
};

}  // namespace spire
