#pragma once
// UILoadLevel: the cover shown while a tower is built.

#include "ui/framework/UIBaseV3.h"

class UILoadLevel : public Brenvik::Core::UIBaseV3<UILoadLevel> {};
