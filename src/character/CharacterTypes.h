#pragma once
// Registration of the character package's component types and resource loaders.

void RegisterCharacterTypes();
