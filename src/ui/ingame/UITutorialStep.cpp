/*
 * Registers the step component under its type name and passes its two fields to visitors after the
 * base class's own.
 */
#include "ui/ingame/UITutorialStep.h"

#include "engine/core/Reflection.h"
#include "engine/core/TypeRegistry.h"

void UITutorialStep::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("skip", skip);
  v.Field("tutorialContent", tutorialContent);
}

void UITutorialStep::Register() {
  spire::TypeRegistry::Register<UITutorialStep, spire::Component>("UITutorialStep");
}
