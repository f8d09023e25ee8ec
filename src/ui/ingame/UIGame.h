#pragma once
// UIGame: the pre-start screen; its start button starts the run.

#include "ui/framework/UIBaseV3.h"

class UIGame : public Brenvik::Core::UIBaseV3<UIGame> {};
