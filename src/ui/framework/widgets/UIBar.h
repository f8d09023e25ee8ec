#pragma once
// A filling bar on a filled image: SetFillAmount sets the target, and the fill grows towards it
// at one whole bar per second. It never shrinks: a bar above its target stays where it is.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace spire {
class Image;
}

namespace Brenvik::Core {

class UIBar : public spire::Component {
 public:
  spire::Ref<spire::Image> image;
  float fillAmount = 0;  // target, 0..1

  void SetFillAmount(float _fillAmount) { fillAmount = _fillAmount; }

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Brenvik::Core
