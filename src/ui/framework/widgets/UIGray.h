#pragma once
// Grey-out: while enabled, its own image (and with applyChildren every image below it) is drawn
// with a new material on the shader "Shaders/UIGray"; disabling takes the materials off again.
// A missing shader leaves the images as they are (the shader loader logs it once).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace spire {
class Image;
}

namespace Brenvik::Core {

class UIGray : public spire::Component {
 public:
  bool applyChildren = false;
  spire::Ref<spire::Image> image;
  std::vector<spire::Ref<spire::Image>> imageArray;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Brenvik::Core
