#pragma once
// Input state of the current frame: the pointer (the mouse acts as one touch), touches, keys,
// and named virtual buttons and axes fed by on-screen controls or key bindings.
// Positions are pixels with the origin at the bottom left of the screen.
//
// Platform hosts and tests feed events with the Inject* calls at any time; the input subsystem
// turns them into this frame's state at the start of the frame.

#include "engine/core/Subsystem.h"
#include "engine/core/Vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace spire {

enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // ---- reading (game code)
  static bool GetKey(KeyCode key);      // held
  static bool GetKeyDown(KeyCode key);  // pressed this frame
  static bool GetKeyUp(KeyCode key);    // released this frame
  static bool AnyKeyDown();
  static bool GetMouseButton(int button);  // 0 = primary
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();
  static int TouchCount();
  static Touch GetTouch(int index);  // a default touch when out of range
  static bool TouchSupported();

  // Named virtual buttons and axes.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxis(std::string_view name);              // -1..1
  static void SetButton(std::string_view name, bool down);  // an on-screen control's state
  static void SetAxis(std::string_view name, float value);
  // Key bindings feed the same registry: a bound key presses and releases the button, and an
  // axis reads +1 / -1 while its positive / negative key is held (added to what on-screen
  // controls set, clamped). Bindings survive Reset; ClearBindings drops them.
  static void BindKey(KeyCode key, std::string_view button);
  static void BindAxisKeys(std::string_view axis, KeyCode negative, KeyCode positive);
  static void ClearBindings();

  // ---- feeding (hosts and tests); applied at the start of the next frame
  static void InjectKey(KeyCode key, bool down);
  static void InjectPointer(Vector2 position, bool down);  // mouse, or the first finger
  static void InjectPointerMove(Vector2 position);
  static void InjectTouch(int fingerId, Vector2 position, TouchPhase phase);
  static void SetTouchSupported(bool on);
  static void Reset();  // forget everything (new world, tests)

  static void BeginFrame();  // called by the input subsystem
};

// Applies injected events at the start of each frame.
class InputSubsystem final : public Subsystem {
 public:
  InputSubsystem() { Input::Reset(); }
  void BeginFrame(World&) override { Input::BeginFrame(); }
};

}  // namespace spire
