// The bot in the tutorial: it reads the step as a player does, from what is drawn. The hint
// bubble ("ChatBox" of the run's tutorial overlay) shows while the tutorial is up; each step draws a hand
// where to tap
// ("TapHand", the fingertip at the top of the picture) or an arrow along the swipe
// ("SwipeArrow", the picture pointing right before its rotation on screen).

#include "app/Autoplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace spire;

namespace {
constexpr float kTutorialSwipePixels = 260;
}

bool Autoplay::FollowTutorial(bool settled) {
  World* world = World::Current();
  if (!world) return false;
  Image* bubble = nullptr;
  Image* pointer = nullptr;
  images_.AnyOf(*world, [&](Image& image) {
    const std::string& name = image.gameObject()->Name();
    // The in-game overlay's bubble; the home screen's first-start prompt has one of its own.
    Transform* parent = image.transform()->Parent();
    if (name == "ChatBox" && parent && parent->gameObject()->Name() == "UITutorial") bubble = &image;
    if (name == "TapHand" || name == "SwipeArrow") pointer = &image;
    return bubble && pointer;
  });
  if (!bubble) return false;
  // Between steps, or before the hero has come to rest after the last move: look, do nothing.
  if (!pointer || !settled) return true;
  auto* rect = pointer->gameObject()->GetComponent<RectTransform>();
  if (!rect) return true;
  Rect r = rect->GetRect();
  if (pointer->gameObject()->Name() == "TapHand") {
    Vector2 tip = rect->LocalToScreenPoint({r.Center().x, r.YMax()});
    Log::Debug("autoplay: tutorial tap at ({:.0f}, {:.0f})", tip.x, tip.y);
    QueueTap(tip);
    return true;
  }
  Vector2 from = rect->LocalToScreenPoint(r.Center());
  Vector2 along = rect->LocalToScreenPoint(r.Center() + Vector2{r.width * 0.5f, 0}) - from;
  Vector2 direction = along.Normalized();
  Log::Debug("autoplay: tutorial swipe ({:.2f}, {:.2f}) from ({:.0f}, {:.0f})", direction.x, direction.y,
             from.x, from.y);
  QueueSwipeFrom(from, direction * kTutorialSwipePixels);
  return true;
}
