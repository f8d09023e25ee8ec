#pragma once
// Menus without a pointer: the arrow keys (and a game controller's d-pad and stick, which
// GamepadMapper turns into arrows) move a visible focus frame between the buttons on screen,
// Return or Space clicks the focused one. Works on every screen through the toolkit's buttons,
// with no set-up per screen.
//
// Which buttons: active, interactable buttons that the pointer could click at their centre
// (the topmost raycast target there belongs to them), so a dialog over a screen keeps the
// focus to itself. The first arrow or confirm shows the focus on the top-most, then left-most
// button; an arrow then moves to the nearest button in that direction (distance along it plus
// twice the distance across it); with none there the focus stays. A pointer press hides the
// focus; a focused button that goes away hands the focus to the next arrow or confirm.
//
// A run steers with the same arrows: game code calls SuspendThisFrame every frame while it
// wants them, and the navigator then neither moves nor draws (it reads the call in the next
// frame's BeginFrame).

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Vector.h"

#include <vector>

namespace spire {

class Button;
class GameObject;

class FocusNavigator final : public Subsystem {
 public:
  static FocusNavigator* Of(World* world);  // null when the world has none

  static void SuspendThisFrame(World* world);
  Button* Focused() const;                                 // null when no focus is shown
  void Focus(Button* button);                              // shows the focus on it (null hides it)
  std::vector<Button*> Candidates() const;                 // the buttons focus can reach now
  GameObject* FocusFrame() const { return frame_.Get(); }  // the drawn frame; null until first shown

  static constexpr float kFrameThicknessShare = 1.0f / 135;  // of the screen's shorter side
  static constexpr int kFrameSortingOrder = 32000;

  void BeginFrame(World& world) override;

 private:
  void Move(Vector2 direction);
  void PlaceFrame();
  Button* FirstCandidate() const;

  World* world_ = nullptr;
  Ref<Button> focused_;
  Ref<GameObject> frame_;
  bool suspendRequested_ = false;
};

}  // namespace spire
