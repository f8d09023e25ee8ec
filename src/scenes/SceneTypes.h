#pragma once
// Registration of the scene controllers' component types.

void RegisterSceneTypes();
