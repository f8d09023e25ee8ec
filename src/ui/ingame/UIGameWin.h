#pragma once
// UIGameWin: the win screen.

#include "ui/framework/UIBaseV3.h"

class UIGameWin : public Brenvik::Core::UIBaseV3<UIGameWin> {};
