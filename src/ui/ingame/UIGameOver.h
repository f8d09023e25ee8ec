#pragma once
// UIGameOver: the game-over screen.

#include "ui/framework/UIBaseV3.h"

class UIGameOver : public Brenvik::Core::UIBaseV3<UIGameOver> {};
