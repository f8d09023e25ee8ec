#include "engine/ui/Mask.h"

#include "engine/core/Reflection.h"

namespace spire {

void Mask::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("showMaskGraphic", showMaskGraphic);
}

}  // namespace spire
