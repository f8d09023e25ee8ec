#pragma once
// Registration of the camera component types.

void RegisterCameraTypes();
