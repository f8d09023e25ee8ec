#pragma once
// The look of one hero on the shared skeleton: colours of the skin, hair, shirt, trousers and
// shoes, a hat template worn on the head, the hair's size and the body's bulk. Applied when the
// hero wakes (each renderer gets its own copy of the shared hero material), so every hero
// template is the same skeleton with different look data. A colour with alpha 0 keeps the
// material's own colour.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

class HeroLook : public spire::Component {
 public:
  spire::Color skin{0, 0, 0, 0};
  spire::Color hair{0, 0, 0, 0};
  spire::Color shirt{0, 0, 0, 0};
  spire::Color pants{0, 0, 0, 0};
  spire::Color shoes{0, 0, 0, 0};
  spire::Ref<spire::GameObject> hat;  // worn on the "Head" bone; none for bare hair
  spire::Color hatColor{0, 0, 0, 0};
  spire::Vector3 hairScale{1, 1, 1};  // multiplies the hair mesh's size
  float bulk = 1;                     // widens (>1) or slims (<1) the torso and limbs

  // Applies the look to the hero's renderers; once per object.
  void Apply();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override { Apply(); }

 private:
  bool applied_ = false;
};
