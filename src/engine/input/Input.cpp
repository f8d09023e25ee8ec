/*
 * Holds the input state that game code polls, in two stages. Key, pointer, touch and named-button
 * calls only record requests; BeginFrame turns them into held, down and up values that stay fixed
 * until its next call, so it has to run once per frame before anything reads them. SetAxis is the
 * exception and takes effect at once. Bindings are stored apart from the state and let keys drive
 * named buttons and axes.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <map>

namespace spire {
namespace {

struct ButtonState {
  bool held = false, down = false, up = false;
  bool next = false;     // state asked for since the last frame
  bool pressed = false;  // a press since the last frame, even if released again
};

// Touch events wait here in arrival order until BeginFrame folds them into the touch list.
struct PendingTouch {
  int fingerId;
  Vector2 position;
  TouchPhase phase;
};

// The maps use std::less<> so that a string_view can be looked up without building a string.
struct State {
  std::array<ButtonState, static_cast<size_t>(KeyCode::Count)> keys{};
  ButtonState mouse;
  Vector2 mousePosition, pendingMousePosition;
  std::vector<Touch> touches;
  std::vector<PendingTouch> pendingTouches;
  std::map<std::string, ButtonState, std::less<>> buttons;
  std::map<std::string, float, std::less<>> axes;
  bool touchSupported = false;
};

// A function-local static is built on first use, so the state is ready whichever code asks first.
State& S() {
  static State s;
  return s;
}

struct KeyBinding {
  KeyCode key;
  std::string button;
};
struct AxisBinding {
  std::string axis;
  KeyCode negative, positive;
};
struct Bindings {
  std::vector<KeyBinding> keys;
  std::vector<AxisBinding> axes;
  std::map<std::string, float, std::less<>> keyAxes;  // this frame's contribution of bound keys
};
Bindings& B() {
  static Bindings b;
  return b;
}
ButtonState& KeyState(KeyCode k) { return S().keys[static_cast<size_t>(k)]; }

// A release leaves `pressed` set, which is how Advance still learns of a tap that is over before
// the frame starts.
void Request(ButtonState& b, bool down) {
  b.next = down;
  if (down) b.pressed = true;
}

// A press and release between two frames still shows as held for one frame.
void Advance(ButtonState& b) {
  // For a tap, next is false and pressed true: the first frame gives held and down, the second
  // gives up. The old held value has to be read before it is overwritten.
  bool was = b.held;
  bool now = b.next || (b.pressed && !was);
  b.down = now && !was;
  b.up = was && !now;
  b.held = now;
  b.pressed = false;
}

}  // namespace

// The key indexes the array unchecked, so it must be a value below KeyCode::Count.
bool Input::GetKey(KeyCode key) { return S().keys[static_cast<size_t>(key)].held; }
bool Input::GetKeyDown(KeyCode key) { return S().keys[static_cast<size_t>(key)].down; }
bool Input::GetKeyUp(KeyCode key) { return S().keys[static_cast<size_t>(key)].up; }
bool Input::AnyKeyDown() {
  for (const auto& k : S().keys)
    if (k.down) return true;
  return S().mouse.down;
}
// Only button 0 is tracked; other numbers read as not pressed.
bool Input::GetMouseButton(int button) { return button == 0 && S().mouse.held; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouse.down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouse.up; }
Vector2 Input::MousePosition() { return S().mousePosition; }
int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  // An index out of range yields a default Touch.
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
bool Input::TouchSupported() { return S().touchSupported; }

// An unknown name reads as false and adds no entry.
bool Input::GetButton(std::string_view name) {
  auto it = S().buttons.find(name);
  return it != S().buttons.end() && it->second.held;
}
bool Input::GetButtonDown(std::string_view name) {
  auto it = S().buttons.find(name);
  return it != S().buttons.end() && it->second.down;
}
bool Input::GetButtonUp(std::string_view name) {
  auto it = S().buttons.find(name);
  return it != S().buttons.end() && it->second.up;
}
float Input::GetAxis(std::string_view name) {
  auto it = S().axes.find(name);
  float v = it != S().axes.end() ? it->second : 0.0f;
  auto k = B().keyAxes.find(name);
  // Keys add to the value from SetAxis: 0.7 with the positive key held makes 1.7, clamped to 1.
  if (k != B().keyAxes.end()) v = std::clamp(v + k->second, -1.0f, 1.0f);
  return v;
}
void Input::SetButton(std::string_view name, bool down) {
  auto it = S().buttons.find(name);
  // The first use of a name creates its entry; the new state shows after the next BeginFrame.
  if (it == S().buttons.end()) it = S().buttons.emplace(std::string(name), ButtonState{}).first;
  Request(it->second, down);
}
void Input::SetAxis(std::string_view name, float value) {
  S().axes[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::BindKey(KeyCode key, std::string_view button) { B().keys.push_back({key, std::string(button)}); }
void Input::BindAxisKeys(std::string_view axis, KeyCode negative, KeyCode positive) {
  B().axes.push_back({std::string(axis), negative, positive});
}
void Input::ClearBindings() { B() = Bindings(); }

void Input::InjectKey(KeyCode key, bool down) { Request(S().keys[static_cast<size_t>(key)], down); }
void Input::InjectPointer(Vector2 position, bool down) {
  S().pendingMousePosition = position;
  Request(S().mouse, down);
}
// Leaves the button request alone, so a move neither starts nor ends a press.
void Input::InjectPointerMove(Vector2 position) { S().pendingMousePosition = position; }
void Input::InjectTouch(int fingerId, Vector2 position, TouchPhase phase) {
  S().pendingTouches.push_back({fingerId, position, phase});
}
void Input::SetTouchSupported(bool on) { S().touchSupported = on; }
void Input::Reset() {
  // Touch support outlasts a reset, and so do the bindings, which live in B().
  bool touch = S().touchSupported;
  S() = State();
  S().touchSupported = touch;
}

void Input::BeginFrame() {
  auto& s = S();
  // A bound key passes its changes on to its button, so that an on-screen control of the same
  // name is not released by a key that is simply not held.
  for (const auto& b : B().keys) {
    // This pass must run before Advance, which clears `pressed` and overwrites `held`. A tap asks
    // for true and then false, leaving the button with `pressed` set and `next` false, so it too
    // is held for one frame.
    const ButtonState& k = KeyState(b.key);
    if (k.pressed || k.next != k.held) SetButton(b.button, k.next || (k.pressed && !k.held));
    if (k.pressed && !k.next && !k.held) SetButton(b.button, false);  // tapped between frames
  }
  for (auto& k : s.keys) Advance(k);
  Advance(s.mouse);
  for (auto& [name, b] : s.buttons) Advance(b);
  s.mousePosition = s.pendingMousePosition;
  B().keyAxes.clear();
  for (const auto& a : B().axes) {
    // Uses the held values just advanced, so axis and key change in the same frame. Both keys
    // together cancel to 0, and several bindings of one axis add up.
    float v = (KeyState(a.positive).held ? 1.0f : 0.0f) - (KeyState(a.negative).held ? 1.0f : 0.0f);
    B().keyAxes[a.axis] += v;
  }

  // Touches: ended ones leave; the rest become stationary until moved.
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  for (const auto& p : s.pendingTouches) {
    auto it = std::find_if(s.touches.begin(), s.touches.end(),
                           [&](const Touch& t) { return t.fingerId == p.fingerId; });
    if (it == s.touches.end()) {
      // An end for a finger not in the list has nothing to finish and is dropped. Any other first
      // event starts the touch as Began, whatever phase it carried.
      if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled) continue;
      s.touches.push_back({p.fingerId, p.position, {}, TouchPhase::Began});
      continue;
    }
    // Several moves in one frame add up: from x 10 to 14 and then 20 gives 4 + 6 = 10.
    it->deltaPosition = it->deltaPosition + (p.position - it->position);
    it->position = p.position;
    // An end overrides any phase, while a move leaves Began in place so that the first frame of a
    // touch is still seen as its start.
    if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled)
      it->phase = p.phase;
    else if (it->phase != TouchPhase::Began)
      it->phase = TouchPhase::Moved;
  }
  s.pendingTouches.clear();
}

}  // namespace spire
