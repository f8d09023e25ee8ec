#pragma once
// A two-state picture (sound on/off and the like): the own image shows m_SpriteOn while on,
// m_SpriteOff while off, from the first frame and after every SetOn.

#include "engine/core/Component.h"

#include <memory>

namespace spire {
class Sprite;
}

namespace Brenvik::Core {

class UIButtonOnOff : public spire::Component {
 public:
  std::shared_ptr<spire::Sprite> m_SpriteOn;
  std::shared_ptr<spire::Sprite> m_SpriteOff;
  bool m_On = false;

  void SetOn(bool on);

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;

 private:
  void Apply();
};

}  // namespace Brenvik::Core
