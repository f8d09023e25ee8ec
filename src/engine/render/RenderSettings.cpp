/*
 * Keeps the lighting values in force as one process-wide copy: enabling a component overwrites it
 * whole, so later edits to that component's fields show only after it is enabled again.
 */
#include "engine/render/RenderSettings.h"

namespace spire {

RenderSettingsData& RenderSettings::Current() {
  static RenderSettingsData data;
  return data;
}

void RenderSettings::ResetCurrent() { Current() = RenderSettingsData(); }

void RenderSettings::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("ambientLight", settings.ambientLight);
  v.Field("fog", settings.fog);
  v.Field("fogColor", settings.fogColor);
  v.Field("fogStartDistance", settings.fogStartDistance);
  v.Field("fogEndDistance", settings.fogEndDistance);
  v.Field("skybox", settings.skybox);
}

}  // namespace spire
