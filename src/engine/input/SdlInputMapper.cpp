/*
 * Handle takes each SDL event, converts its position or key, and passes it on through Input's
 * Inject calls; event types it has no case for go to the gamepad mapper. It also records held
 * keys, the mouse buttons and the number given to each finger, and ReleaseAll uses that record to
 * end whatever is still down. Positions depend on the sizes last given to SetSizes, so a resize
 * has to reach it before the next pointer event. PublishLookAxes drains the motion that Handle
 * adds up, so it runs after the frame's events.
 */
#include "engine/input/SdlInputMapper.h"

#include <cmath>

namespace spire {

// Sizes below 1 count as 1, so a minimised window cannot cause a division by zero. An 800-wide
// window with a 1600-wide drawable gives scaleX_ = 2.
void SdlInputMapper::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  drawableWidth_ = std::max(1, drawableWidth);
  drawableHeight_ = std::max(1, drawableHeight);
  scaleX_ = static_cast<float>(drawableWidth_) / static_cast<float>(std::max(1, windowWidth));
  scaleY_ = static_cast<float>(drawableHeight_) / static_cast<float>(std::max(1, windowHeight));
}

// Scaling comes before the flip because drawableHeight_ is in pixels: at scale 2 and height 1200,
// window y 100 becomes 1200 - 200 = 1000.
Vector2 SdlInputMapper::WindowToPixels(float x, float y) const {
  return {x * scaleX_, static_cast<float>(drawableHeight_) - y * scaleY_};
}

// SDL reports finger positions as fractions of the window, so the window scale plays no part: y
// 0.25 of a 1200-pixel drawable becomes 900.
Vector2 SdlInputMapper::TouchToPixels(float x, float y) const {
  return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

// The three ranges are mapped by offset, so KeyCode must keep A to Z, Alpha0 to Alpha9 and F1 to
// F12 contiguous and in SDL's order. SDLK_c is 2 past SDLK_a and lands on KeyCode::C; an entry
// inserted between them would shift every later key.
KeyCode SdlInputMapper::MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;  // the phone's back button
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

// Returns the finger's existing number, or -1 for an unknown finger when allocate is false. With
// numbers 0 and 2 taken, a new finger gets 1.
int SdlInputMapper::FingerId(SDL_FingerID finger, bool allocate) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // The lowest free small number, as phones number their fingers; 0 stays the mouse's
  // while the mouse button is down.
  for (int id = 0;; ++id) {
    if (id == 0 && mouseDown_) continue;
    bool used = false;
    for (const auto& [f, n] : fingers_) used = used || n == id;
    if (!used) {
      fingers_[finger] = id;
      return id;
    }
  }
}

bool SdlInputMapper::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is swallowed, so holding a key injects a single press.
      if (e.key.repeat) return true;
      KeyCode k = MapKey(e.key.keysym.sym);
      if (k == KeyCode::None) return true;
      bool down = e.type == SDL_KEYDOWN;
      Input::InjectKey(k, down);
      if (down)
        heldKeys_.insert(k);
      else
        heldKeys_.erase(k);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as touch events; SDL's mouse copies of them are skipped.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      // Tracked before the left-button test below, which returns early for every other button.
      if (e.button.button == SDL_BUTTON_RIGHT) lookDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button != SDL_BUTTON_LEFT) return true;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Only real changes pass. After ReleaseAll has cleared mouseDown_, a late button-up stops
      // here instead of ending the touch twice.
      if (down == mouseDown_) return true;
      Vector2 p = WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      mouseDown_ = down;
      lastPointer_ = p;
      Input::InjectPointer(p, down);
      Input::InjectTouch(0, p, down ? TouchPhase::Began : TouchPhase::Ended);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      // Several motion events can arrive in one frame, so they are summed; yrel is negated because
      // SDL counts down as positive.
      if (lookDown_)
        lookMotion_ =
            lookMotion_ + Vector2{static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)};
      Vector2 p = WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      lastPointer_ = p;
      Input::InjectPointerMove(p);
      // Hovering moves the pointer only; the touch exists just while the button is down.
      if (mouseDown_) Input::InjectTouch(0, p, TouchPhase::Moved);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Input::SetTouchSupported(true);
      Vector2 p = TouchToPixels(e.tfinger.x, e.tfinger.y);
      // Only a finger-down may claim a number; motion and release just look it up.
      int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return true;  // motion or release of a finger that never went down here
      bool first = id == 0;     // finger 0 also drives the pointer
      if (e.type == SDL_FINGERDOWN) {
        Input::InjectTouch(id, p, TouchPhase::Began);
        // While the mouse button is down the mouse owns the pointer, and the finger sends touch
        // events only.
        if (first && !mouseDown_) Input::InjectPointer(p, true);
      } else if (e.type == SDL_FINGERMOTION) {
        Input::InjectTouch(id, p, TouchPhase::Moved);
        if (first && !mouseDown_) Input::InjectPointerMove(p);
      } else {
        Input::InjectTouch(id, p, TouchPhase::Ended);
        if (first && !mouseDown_) Input::InjectPointer(p, false);
        // Frees the number for the next finger, once the Ended touch has used it.
        fingers_.erase(e.tfinger.fingerId);
      }
      return true;
    }
    default:
      return pads_.Handle(e);
  }
}

// Both axes are written even without motion, so they fall back to the stick's value when the mouse
// stops. For example, 5 pixels right with the stick at 0.2 gives 5 * 0.1 + 0.2 = 0.7.
void SdlInputMapper::PublishLookAxes() {
  Input::SetAxis("Mouse X", lookMotion_.x * kMouseLookScale + pads_.LookStick().x);
  Input::SetAxis("Mouse Y", lookMotion_.y * kMouseLookScale + pads_.LookStick().y);
  lookMotion_ = {};
}

void SdlInputMapper::ReleaseAll() {
  for (KeyCode k : heldKeys_) Input::InjectKey(k, false);
  heldKeys_.clear();
  lookDown_ = false;
  lookMotion_ = {};
  pads_.ReleaseAll();
  // Touches end as Canceled rather than Ended, so game code can tell a lost focus from a lifted
  // finger.
  if (mouseDown_) {
    mouseDown_ = false;
    Input::InjectPointer(lastPointer_, false);
    Input::InjectTouch(0, lastPointer_, TouchPhase::Canceled);
  }
  // With the map cleared, later motion or release events of these fingers get -1 from FingerId and
  // are ignored.
  for (const auto& [finger, id] : fingers_) Input::InjectTouch(id, lastPointer_, TouchPhase::Canceled);
  fingers_.clear();
}

}  // namespace spire
