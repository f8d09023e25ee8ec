/*
 * Gathers the Register calls of the dialogs, toast, localiser, widgets and region fitter behind
 * one function; a new framework component needs its call added here.
 */
#include "ui/framework/FrameworkTypes.h"

#include "ui/framework/FitToRegion.h"
#include "ui/framework/Toast.h"
#include "ui/framework/UILocalize.h"
#include "ui/framework/UIMessage.h"
#include "ui/framework/UIMessageBox.h"
#include "ui/framework/widgets/WidgetTypes.h"

void RegisterFrameworkTypes() {
  Brenvik::Core::UIMessage::Register();
  Brenvik::Core::UIMessageBox::Register();
  Brenvik::Core::Toast::Register();
  Brenvik::Core::UILocalize::Register();
  RegisterWidgetTypes();
  FitToRegion::Register();
}
