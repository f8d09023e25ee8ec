#pragma once
// Registration of the screens of a run.

void RegisterInGameScreens();
