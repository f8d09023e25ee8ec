#pragma once
// Registration of the hero input's component types.

void RegisterInputTypes();
