#include "app/Autoplay.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "input/InputManager.h"
#include "run/GameManager.h"

#include <algorithm>
#include <cmath>

using namespace spire;

namespace {
constexpr int kSettleFrames = 12;      // the hero must be still this long before a decision
constexpr int kGestureGapFrames = 18;  // and this long after the last gesture
constexpr float kHangDrop = 1.5f;      // a hanging hero's feet are this far below the hold's top
constexpr float kAlignedLateral = 0.22f;
constexpr int kRepressFrames = 150;      // a button still up this long after a press is pressed again
constexpr float kBodyHalfHeight = 0.9f;  // the hero's capsule centre above his feet
constexpr float kHangOut = 0.45f;        // a hanging hero's centre is this far out from the hold
const LayerMask kHoldLayers{(1u << Layer::kClimbable) | (1u << Layer::kClimbableOther) |
                            (1u << Layer::kLadder)};
}  // namespace

Autoplay* Autoplay::Install(World& world, float paceSeconds, bool wholeGame) {
  Register();
  GameObject* object = world.CreateGameObject("Autoplay");
  world.DontDestroyOnLoad(object);
  Autoplay* bot = object->AddComponent<Autoplay>();
  bot->paceSeconds = paceSeconds;
  bot->wholeGame = wholeGame;
  return bot;
}

void Autoplay::Register() { TypeRegistry::Register<Autoplay, Component>("Autoplay"); }

Vector3 Autoplay::BodyCentre(Vector3 feet) { return feet + Vector3::Up() * kBodyHalfHeight; }

Vector3 Autoplay::HangingCentre(const Hold& hold, Vector3 forward) {
  // Hanging, the body's centre is below the hold's top and out from the wall.
  return Vector3(hold.center.x, hold.max.y - kHangDrop + kBodyHalfHeight, hold.center.z) - forward * kHangOut;
}

Vector2 Autoplay::ScreenOf(Vector3 world) const {
  Camera* camera = Camera::Main();
  if (!camera) return {Screen::Width() * 0.5f, Screen::Height() * 0.5f};
  Vector3 p = camera->WorldToScreenPoint(world);
  return {p.x, p.y};
}

void Autoplay::QueueSwipe(Vector2 delta) {
  // Away from the corners, where the heads-up display keeps its buttons.
  QueueSwipeFrom({Screen::Width() * 0.5f, Screen::Height() * 0.4f}, delta);
}

void Autoplay::QueueSwipeFrom(Vector2 from, Vector2 delta) {
  touches_.push_back({Step::Down, from, 1});
  touches_.push_back({Step::Move, from + delta * 0.5f, 1});
  touches_.push_back({Step::Move, from + delta, 1});
  touches_.push_back({Step::Up, from + delta, 1});
  ++gestures;
  sinceGesture_ = 0;
}

void Autoplay::QueueTap(Vector2 pixel) {
  touches_.push_back({Step::Down, pixel, 1});
  touches_.push_back({Step::Up, pixel, 1});
  ++gestures;
  sinceGesture_ = 0;
}

namespace {
// A screen playing its way out (its animator's "Hide" is set) no longer takes the pointer once
// it has faded: a tap on one of its buttons would land on the game below.
bool OnAHidingScreen(const GameObject& object) {
  for (const Transform* t = object.transform(); t; t = t->Parent()) {
    const auto* animator = t->gameObject()->GetComponent<Animator>();
    if (animator && animator->HasParameter("Hide") && animator->GetBool("Hide")) return true;
  }
  return false;
}
}  // namespace

bool Autoplay::PressVisibleButton(const char* objectName) {
  World* world = World::Current();
  if (!world) return false;
  if (pressedButton_ && !pressedButton_->ActiveInHierarchy()) pressedButton_ = nullptr;
  return buttons_.AnyOf(*world, [&](Button& button) {
    GameObject* object = button.gameObject();
    if (object->Name() != objectName || OnAHidingScreen(*object)) return false;
    // A second tap while its screen slides away would land on the game: the same button is
    // pressed again only when it is still up a good while later (a cover had caught the tap).
    if (object == pressedButton_.Get() && Time::FrameCount() - pressedFrame_ < kRepressFrames) return false;
    pressedButton_ = object;
    pressedFrame_ = Time::FrameCount();
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect) return false;
    QueueTap(rect->LocalToScreenPoint(rect->GetRect().Center()));
    return true;
  });
}

const std::vector<Autoplay::Hold>& Autoplay::HoldsNear(Vector3 position, float radius) {
  std::vector<Hold>& holds = holds_;
  holds.clear();
  Physics::OverlapSphere(position, radius, overlaps_, kHoldLayers, QueryTriggerInteraction::Ignore);
  for (Collider* c : overlaps_) {
    Bounds b = c->GetBounds();
    Hold h;
    h.center = b.center;
    h.min = b.Min();
    h.max = b.Max();
    h.ladder = c->gameObject()->Layer() == Layer::kLadder;
    holds.push_back(h);
  }
  return holds;
}

void Autoplay::Update() {
  // Finish the gesture in progress first, one step per frame like a finger.
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (nextTouch_ < touches_.size()) {
    Touch t = touches_[nextTouch_++];
    if (nextTouch_ == touches_.size()) {
      touches_.clear();
      nextTouch_ = 0;
    }
    if (t.step == Step::Down)
      Input::InjectPointer(t.pixel, true);
    else if (t.step == Step::Move)
      Input::InjectPointerMove(t.pixel);
    else
      Input::InjectPointer(t.pixel, false);
    wait_ = t.waitFrames;
    return;
  }
  ++sinceGesture_;
  if (buttonCooldown_ > 0) --buttonCooldown_;
  GameManager* game = World::Current() ? games_.First(*World::Current()) : nullptr;
  GameObject* hero = game ? game->myHeroNow.Get() : nullptr;
  if (hero) {
    Vector3 p = hero->transform()->Position();
    if (Time::FrameCount() % 30 == 0) {
      Vector2 move = game->inputManager ? game->inputManager->Move() : Vector2{};
      Log::Debug("autoplay: hero at ({:.2f}, {:.2f}, {:.2f}) yaw {:.0f}, steering ({:.2f}, {:.2f})", p.x, p.y,
                 p.z, hero->transform()->EulerAngles().y, move.x, move.y);
    }
    items_.Observe(p);
    const bool still = Vector3::Distance(p, lastPosition_) < 0.004f;
    stillFrames_ = still ? stillFrames_ + 1 : 0;
    stillSeconds_ = still ? stillSeconds_ + Time::DeltaTime() : 0;
    lastPosition_ = p;
  }
  const bool settled = hero && stillFrames_ >= kSettleFrames && sinceGesture_ >= kGestureGapFrames &&
                       stillSeconds_ >= paceSeconds;
  if (FollowTutorial(settled)) return;
  if (wholeGame) {
    if (std::optional<Vector2> tap = menus.Next()) {
      QueueTap(*tap);
      return;
    }
  } else if (buttonCooldown_ == 0 && PressVisibleButton("StartButton")) {
    buttonCooldown_ = 60;
    return;
  }
  if (!hero || game->gameOver || game->IsBuilding()) return;
  Transform& t = *hero->transform();

  if (shuffleDirection_ != 0) {
    // Shuffling along a ledge: watch for the hold above to come level, every frame.
    Decide(t);
    return;
  }
  if (stillFrames_ < kSettleFrames || sinceGesture_ < kGestureGapFrames) return;
  if (stillSeconds_ < paceSeconds) return;  // a slower player looks a while first
  Decide(t);
}

int Autoplay::RouteSide(Vector3 feet, Vector3 forward, Vector3 right) {
  // Standing: the nearest hold up on the wall behind him (he faces into a recess), a hop or so
  // above his feet; which side of him it lies on.
  float bestLateral = 0, best = 1e9f;
  for (const Hold& h : HoldsNear(feet + Vector3::Up() * 1.5f, 7)) {
    Vector3 d = h.center - feet;
    if (h.max.y < feet.y + 1.2f || h.max.y > feet.y + 3.5f || Vector3::Dot(d, forward) > -0.2f) continue;
    float lateral = Vector3::Dot(d, right);
    if (std::fabs(lateral) < best) {
      best = std::fabs(lateral);
      bestLateral = lateral;
    }
  }
  return best > 0.5f && best < 1e9f ? (bestLateral > 0 ? 1 : -1) : 0;
}

void Autoplay::Decide(Transform& hero) {
  const Vector3 p = hero.Position();
  const Vector3 right = hero.Right();
  const Vector3 forward = hero.Forward();
  // Feet on something (a hanging hero's feet are in the air, even just above the ground).
  const bool standing = Physics::Raycast(p + Vector3::Up() * 0.15f, Vector3::Down(), 0.3f,
                                         Physics::kAllLayers, QueryTriggerInteraction::Ignore);
  const float reach = standing ? p.y : p.y + kHangDrop;  // the height the hero holds or stands at
  switch (terrace_.Settled(p, forward, right, standing, standing ? RouteSide(p, forward, right) : 0)) {
    case TerraceWatch::Act::ClimbOn:
      QueueSwipe({0, 260});
      return;
    case TerraceWatch::Act::SideStep: {
      float side = ScreenOf(p + terrace_.Aside()).x >= ScreenOf(p).x ? 1.0f : -1.0f;
      QueueSwipe({side * 260.0f, 0});
      return;
    }
    case TerraceWatch::Act::WalkOut:
      QueueSwipe({0, -260});
      return;
    case TerraceWatch::Act::None:
      break;
  }
  const std::vector<Hold>& holds = HoldsNear(p + Vector3::Up() * 1.5f, 7);

  // On a ladder that no longer carries him up: off the top.
  for (const Hold& h : holds) {
    if (!h.ladder) continue;
    Vector3 d = h.center - p;
    if (std::fabs(Vector3::Dot(d, right)) < 0.6f && Vector3::Dot(d, forward) > 0 &&
        Vector3::Dot(d, forward) < 0.8f && p.y > h.min.y - 0.5f &&
        p.y < h.max.y - 1.2f) {  // on it: his head below its top
      if (stillFrames_ >= kSettleFrames && sinceGesture_ >= kGestureGapFrames) QueueSwipe({0, 260});
      shuffleDirection_ = 0;
      return;
    }
  }

  // The next hold up: its top between a little and a hop above the current one, nearest along
  // the wall. Holds around a corner count by how far the hero has to go to get there.
  const Hold* best = nullptr;
  float bestDistance = 1e9f, bestLateral = 0;
  for (const Hold& h : holds) {
    float top = h.max.y;
    if (h.ladder) top = h.min.y + kHangDrop;  // a ladder is taken from its bottom rungs
    if (top < reach + 0.9f || top > reach + 2.6f) continue;
    Vector3 d = h.center - p;
    float lateral = Vector3::Dot(d, right);
    float depth = Vector3::Dot(d, forward);
    if (depth < -0.5f) continue;                    // behind the hero
    if (terrace_.BehindHim(p, h.center)) continue;  // inside the terrace he has just left
    float along = depth > 1.5f ? lateral + (lateral >= 0 ? depth : -depth) : lateral;
    // A wide hold counts from its nearest end.
    float halfWidth = std::fabs(Vector3::Dot(h.max - h.min, right)) * 0.5f;
    float gap = std::max(0.0f, std::fabs(along) - std::max(0.0f, halfWidth - 0.3f));
    if (!h.ladder && !items_.PathClear(BodyCentre(p), HangingCentre(h, forward))) continue;
    if (gap < bestDistance) {
      bestDistance = gap;
      bestLateral = along;
      best = &h;
    }
  }

  Log::Debug("autoplay: decide standing={} reach={:.2f} best={} gap={:.2f} along={:.2f}", standing, reach,
             best != nullptr, best ? bestDistance : 0.0f, bestLateral);
  // Screen direction of the hero's right (the camera may look at any face).
  Vector2 screenRight = ScreenOf(p + right) - ScreenOf(p);
  float rightSign = screenRight.x >= 0 ? 1.0f : -1.0f;

  // A shuffle that has come to a stop (the ledge ends) takes the hold above if it is in reach.
  bool stoppedShuffling = shuffleDirection_ != 0 && stillFrames_ >= kSettleFrames;
  if (stoppedShuffling && best && bestDistance >= 0.45f) shuffleDirection_ = 0;
  // Vines on the way and crumbling holds about to give way are waited out, hanging where he is.
  if (best && !best->ladder && !items_.SafeToGo(BodyCentre(p), HangingCentre(*best, forward))) {
    if (shuffleDirection_ == 0) return;
  }
  if (!best || bestDistance < kAlignedLateral || standing || (stoppedShuffling && bestDistance < 0.45f)) {
    // Under the next hold (a swipe up also ends a shuffle), or nothing above: up.
    bool shuffling = shuffleDirection_ != 0;
    shuffleDirection_ = 0;
    if (shuffling || stillFrames_ >= kSettleFrames) QueueSwipe({0, 260});
    return;
  }

  // Is the hero on a long ledge? Then shuffle along it; otherwise jump across.
  bool longLedge = false;
  for (const Hold& h : holds) {
    if (h.ladder || std::fabs(h.max.y - reach) > 0.2f) continue;
    Vector3 d = h.center - p;
    if (Vector3::Dot(d, forward) < 0 || Vector3::Dot(d, forward) > 1.0f) continue;
    float width = std::fabs(Vector3::Dot(h.max - h.min, right));
    if (width > 1.0f) longLedge = true;
  }
  int direction = bestLateral > 0 ? 1 : -1;
  if (longLedge) {
    if (shuffleDirection_ != direction) {
      shuffleDirection_ = direction;
      // Well beside the hero (more than the 50 pixels a tap needs), and still on the screen.
      float aside = std::max(80.0f, Screen::Width() * 0.25f);
      Vector2 at = ScreenOf(p) + Vector2{direction * rightSign * aside, 0};
      at.x = std::clamp(at.x, 1.0f, Screen::Width() - 1.0f);
      Log::Debug("autoplay: shuffle {} (tap at {:.0f}, {:.0f}; hero at {:.0f}, {:.0f})", direction, at.x,
                 at.y, ScreenOf(p).x, ScreenOf(p).y);
      QueueTap(at);
    }
    return;
  }
  shuffleDirection_ = 0;
  if (stillFrames_ >= kSettleFrames) QueueSwipe({direction * rightSign * 260.0f, 0});
}
