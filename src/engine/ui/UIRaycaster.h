#pragma once
// Hit testing of the pointer against the graphics of canvases. A graphic catches the pointer
// when it is active and enabled, a raycast target, inside its rectangle and every mask above,
// under no CanvasGroup that blocks raycasts or has alpha 0. Later-drawn graphics are on top.

#include "engine/core/Vector.h"

#include <vector>

namespace spire {

class Canvas;
class GameObject;
class Graphic;

struct UIRaycastHit {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

namespace UIRaycaster {
// Every graphic under `screen` (pixels, origin bottom left), topmost first. `canvases` are in
// drawing order.
std::vector<UIRaycastHit> RaycastAll(const std::vector<Canvas*>& canvases, Vector2 screen);
// The same into `out` (cleared first), which keeps its storage from call to call.
void RaycastAll(const std::vector<Canvas*>& canvases, Vector2 screen, std::vector<UIRaycastHit>& out);
}  // namespace UIRaycaster

}  // namespace spire
