// A planted fault: the screen framework reaching into a screen folder.

#include "ui/ingame/UIGame.h"
