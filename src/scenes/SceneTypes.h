#pragma once
// Registration of the scene controllers, the loading overlay and the version label.

void RegisterSceneTypes();
