#pragma once
// Registration of the screens around the runs (home, prize wheel).

void RegisterMetaScreens();
