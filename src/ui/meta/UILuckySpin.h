#pragma once
// UILuckySpin: the prize wheel shown after a win; one spin per star.

#include "ui/framework/UIBaseV3.h"

class UILuckySpin : public Brenvik::Core::UIBaseV3<UILuckySpin> {};
