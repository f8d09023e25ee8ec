#pragma once
// Press feedback: pressing shrinks the element to 0.9 of its starting scale in 0.1 s; releasing
// shrinks it there (if it is not yet) and springs it back in another 0.1 s. Unscaled time, so
// buttons answer while the game is paused.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace Brenvik::Core {

class UITouchScale : public spire::Component, public spire::PointerEventHandler {
 public:
  static constexpr float kPressedFactor = 0.9f;
  static constexpr float kSeconds = 0.1f;
  float downScale = 0.9f;  // kept for templates; the factor is kPressedFactor
  spire::Vector3 m_Scale = spire::Vector3::One();

  std::uint32_t PointerEventMask() const override;
  void OnPointerEvent(spire::PointerEventType type, spire::PointerEventData& data) override;
  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
};

}  // namespace Brenvik::Core
