/*
 * Calls the static Register of thirteen widget classes in one plain run, with no condition between
 * them. A widget added to the framework needs its header and its own line here; UIScrollViewEx and
 * UIRollNumber3D have a line but no separate header in the list.
 */
#include "ui/framework/widgets/WidgetTypes.h"

#include "ui/framework/widgets/HollowOutClickEvent.h"
#include "ui/framework/widgets/UIBar.h"
#include "ui/framework/widgets/UIButtonOnOff.h"
#include "ui/framework/widgets/UIFitScale.h"
#include "ui/framework/widgets/UIGray.h"
#include "ui/framework/widgets/UIRollNumber.h"
#include "ui/framework/widgets/UIScrollPage.h"
#include "ui/framework/widgets/UIScrollView.h"
#include "ui/framework/widgets/UIShake.h"
#include "ui/framework/widgets/UISlideAnimation.h"
#include "ui/framework/widgets/UITouchScale.h"

void RegisterWidgetTypes() {
  using namespace Brenvik::Core;
  UIScrollView::Register();
  UIScrollViewEx::Register();
  UIScrollPage::Register();
  UIRollNumber::Register();
  UIRollNumber3D::Register();
  UISlideAnimation::Register();
  UITouchScale::Register();
  UIShake::Register();
  UIGray::Register();
  UIButtonOnOff::Register();
  UIBar::Register();
  HollowOutClickEvent::Register();
  UIFitScale::Register();
}
