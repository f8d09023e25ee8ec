#pragma once
// A list of calls without arguments that templates can bind (a click through a hollowed-out
// mask); nothing in the game raises it.

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace Brenvik::Core {

class HollowOutClickEvent : public spire::Component {
 public:
  spire::UIEvent<> onClick;

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};

}  // namespace Brenvik::Core
