/*
 * Tells UIChanges to have pointer hits worked out again when a Mask or RectMask2D is enabled or
 * disabled, and from enabling on has moves of its Transform tracked.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIChanges.h"

namespace spire {

// Clipping decides what the pointer reaches.
void Mask::OnEnable() {
  UIChanges::MarkHits();
  UIChanges::TrackMoves(transform());
}
void Mask::OnDisable() { UIChanges::MarkHits(); }
void RectMask2D::OnEnable() {
  UIChanges::MarkHits();
  UIChanges::TrackMoves(transform());
}
void RectMask2D::OnDisable() { UIChanges::MarkHits(); }

void Mask::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("showMaskGraphic", showMaskGraphic);
}

}  // namespace spire
