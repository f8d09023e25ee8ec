#pragma once
// Registration of the hero input's component types (buttons, on-screen control, swipe gestures).

void RegisterInputTypes();
