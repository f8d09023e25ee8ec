#include "app/AutoplayMenus.h"

#include "data/CTblString.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace spire;

namespace {
constexpr int kRepressFrames = 150;   // a button still up this long after a press is pressed again
constexpr int kWheelRestFrames = 90;  // the wheel rests this long (it has paid) before the next press

bool UnderScreen(GameObject* o, const char* screen) {
  for (Transform* t = o->transform(); t; t = t->Parent())
    if (t->Name() == screen) return true;
  return false;
}
}  // namespace

Button* MenuWatch::Visible(const char* screen, const char* button) {
  World* world = World::Current();
  if (!world) return nullptr;
  Button* found = nullptr;
  buttons_.AnyOf(*world, [&](Button& b) {
    GameObject* o = b.gameObject();
    if (o->Name() != button || !b.interactable || !UnderScreen(o, screen)) return false;
    auto* rect = o->GetComponent<RectTransform>();
    if (!rect) return false;
    Vector2 p = rect->LocalToScreenPoint(rect->GetRect().Center());
    if (p.x < 0 || p.y < 0 || p.x > Screen::Width() || p.y > Screen::Height()) return false;
    // Not under another screen, a dialog or the loading cover: the topmost target there is
    // the button or a part of it.
    EventSystem* events = EventSystem::Current();
    GameObject* top = events ? events->Raycast(p) : nullptr;
    bool onTop = false;
    for (Transform* t = top ? top->transform() : nullptr; t && !onTop; t = t->Parent())
      onTop = t == o->transform();
    if (!onTop) return false;
    found = &b;
    return true;
  });
  return found;
}

std::optional<Vector2> MenuWatch::Press(Button* button) {
  if (!button) return std::nullopt;
  GameObject* o = button->gameObject();
  if (o == pressed_.Get() && Time::FrameCount() - pressedFrame_ < kRepressFrames) return std::nullopt;
  pressed_ = o;
  pressedFrame_ = Time::FrameCount();
  auto* rect = o->GetComponent<RectTransform>();
  Log::Debug("autoplay: presses {}", o->transform()->Path());
  return rect->LocalToScreenPoint(rect->GetRect().Center());
}

std::optional<Vector2> MenuWatch::Next() {
  if (pressed_ && !pressed_->ActiveInHierarchy()) pressed_ = nullptr;

  // A won level: the wheel first, spin by spin, then on.
  UILuckySpin* wheel = World::Current() ? wheels_.First(*World::Current()) : nullptr;
  if (wheel) {
    Button* spin = Visible("UILuckySpin", "SpinButton");
    wheelRestFrames_ = spin && !wheel->IsWheelSpinning() ? wheelRestFrames_ + 1 : 0;
    if (!wonCounted_ && Visible("UIGameWin", "NextButton")) {
      wonCounted_ = true;
      ++wins;
    }
    if (wheelRestFrames_ < kWheelRestFrames) return std::nullopt;
    const Text* label = spin->gameObject()->GetComponentInChildren<Text>();
    const bool saysNext = label && label->text == Brenvik::Core::CTblString::Instance().GetValue("Next");
    if (!saysNext) {
      ++spins;
      wheelRestFrames_ = 0;
      return Press(spin);
    }
    if (homeEvery > 0 && wins % homeEvery == 0)
      if (Button* home = Visible("UIGameWin", "HomeButton")) return Press(home);
    return Press(spin);
  }
  wonCounted_ = false;
  wheelRestFrames_ = 0;
  for (auto [screen, button] :
       {std::pair{"UITutorialHome", "SkipButton"}, std::pair{"UIHome", "StartButton"},
        std::pair{"UIGame", "StartButton"}, std::pair{"UITutorial", "StartButton"},
        std::pair{"UIGameOver", "TryAgain"}, std::pair{"UIGameOver", "TryAgainButton"}})
    if (Button* b = Visible(screen, button)) return Press(b);
  return std::nullopt;
}
