#pragma once
// Registration of the interface widgets (lists, pager, counters, slide-in, press feedback, tilt,
// grey-out, two-state picture, filling bar).

void RegisterWidgetTypes();
