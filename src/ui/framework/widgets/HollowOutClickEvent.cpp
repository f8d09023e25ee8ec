/*
 * Registers the component type and passes the call list inside onClick to the field visitor, after
 * the base class's own fields.
 */
#include "ui/framework/widgets/HollowOutClickEvent.h"

#include "engine/core/Reflection.h"
#include "engine/core/TypeRegistry.h"

namespace Brenvik::Core {

void HollowOutClickEvent::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("onClick", onClick.calls);
}

void HollowOutClickEvent::Register() {
  spire::TypeRegistry::Register<HollowOutClickEvent, spire::Component>("HollowOutClickEvent");
}

}  // namespace Brenvik::Core
