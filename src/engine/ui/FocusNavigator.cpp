/*
 * Moves a focus among buttons with the arrow keys, presses the focused one with Return or Space,
 * and draws a frame of four bars around it. BeginFrame reads the input once per frame, changes the
 * focus through Move or Focus, and ends in PlaceFrame, so the frame follows its button. Candidates
 * decides which buttons can be reached, and both moving and pressing check against it. The focus
 * is a Ref and may become null when its button goes away.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace spire {
namespace {

constexpr Color kFrameColor{1.0f, 0.82f, 0.2f, 1};  // warm yellow, seen on sky and panels alike
constexpr float kCrossWeight = 2;                   // a button off to the side counts as farther

// The button's rectangle in screen pixels.
bool ScreenRect(const Button& button, Rect& out) {
  auto* rt = button.gameObject()->GetComponent<RectTransform>();
  if (!rt) return false;
  Rect r = rt->GetRect();
  Vector2 a = rt->LocalToScreenPoint({r.XMin(), r.YMin()});
  Vector2 b = rt->LocalToScreenPoint({r.XMax(), r.YMax()});
  // The corners may arrive in either order, so the smaller coordinates become the origin and the
  // sizes stay positive.
  out = Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  return out.width > 0 && out.height > 0;
}

}  // namespace

FocusNavigator* FocusNavigator::Of(World* world) {
  FocusNavigator* n = world ? world->GetSubsystem<FocusNavigator>() : nullptr;
  if (n && !n->world_) n->world_ = world;
  return n;
}

void FocusNavigator::SuspendThisFrame(World* world) {
  // Only sets a flag; BeginFrame reads and clears it, so one call suspends one run.
  if (FocusNavigator* n = Of(world)) n->suspendRequested_ = true;
}

Button* FocusNavigator::Focused() const { return focused_.Get(); }

void FocusNavigator::Focus(Button* button) {
  // A null button is allowed: it clears the focus and hides the frame.
  focused_ = Ref<Button>(button);
  PlaceFrame();
}

std::vector<Button*> FocusNavigator::Candidates() const {
  std::vector<Button*> out;
  EventSystem* events = EventSystem::Of(world_);
  if (!world_ || !events) return out;
  for (Button* b : world_->FindObjectsOfType<Button>()) {
    Rect r;
    if (!b->IsActiveAndEnabled() || !b->IsInteractable() || !ScreenRect(*b, r)) continue;
    // A button counts only if a cast at its centre leads back to it, which drops those covered by
    // a panel. The hit may be a child, so the click handler is looked up from there.
    GameObject* hit = events->Raycast(r.Center());
    if (hit && EventSystem::FindHandler(hit, PointerEventType::Click) == b->gameObject()) out.push_back(b);
  }
  return out;
}

Button* FocusNavigator::FirstCandidate() const {
  Button* best = nullptr;
  Vector2 bestAt;
  for (Button* b : Candidates()) {
    Rect r;
    ScreenRect(*b, r);
    Vector2 c = r.Center();
    // Top-most first (a few pixels count as one row), then left-most.
    if (!best || c.y > bestAt.y + 4 || (std::fabs(c.y - bestAt.y) <= 4 && c.x < bestAt.x)) {
      best = b;
      bestAt = c;
    }
  }
  return best;
}

void FocusNavigator::Move(Vector2 direction) {
  Button* current = focused_.Get();
  std::vector<Button*> candidates = Candidates();
  Rect from;
  // When the focus is missing, covered or disabled, the key press does not move from it but lands
  // on the first candidate.
  if (!current || std::find(candidates.begin(), candidates.end(), current) == candidates.end() ||
      !ScreenRect(*current, from)) {
    Focus(FirstCandidate());
    return;
  }
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : candidates) {
    Rect r;
    if (b == current || !ScreenRect(*b, r)) continue;
    Vector2 d = r.Center() - from.Center();
    float along = d.x * direction.x + d.y * direction.y;
    if (along <= 1) continue;  // not in that direction
    float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Moving right, a button 100 pixels straight ahead scores 100, while one at (60, 30) is nearer
    // but scores 60 + 2 * 30 = 120 and loses.
    float score = along + kCrossWeight * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  // With nothing in that direction the focus stays where it is.
  if (best) Focus(best);
}

void FocusNavigator::PlaceFrame() {
  Button* b = focused_.Get();
  Rect r;
  // The rectangle is filled in only when the earlier tests pass, so it must not be used unless
  // show is true.
  bool show = b && b->IsActiveAndEnabled() && ScreenRect(*b, r);
  GameObject* frame = frame_.Get();
  if (!show) {
    if (frame) frame->SetActive(false);
    return;
  }
  if (!frame) {
    // An overlay canvas of its own without a scaler: its units are screen pixels.
    frame = world_->CreateGameObject("FocusFrame");
    frame->SetLayer(Layer::kUI);
    frame->AddComponent<RectTransform>();
    frame->AddComponent<Canvas>()->sortingOrder = kFrameSortingOrder;
    // The frame outlives scene loads, so it is built once and then only shown, hidden and moved.
    DontDestroyOnLoad(frame);
    for (const char* name : {"Bottom", "Top", "Left", "Right"}) {
      GameObject* bar = world_->CreateGameObject(name, frame->transform());
      bar->SetLayer(Layer::kUI);
      auto* rt = bar->AddComponent<RectTransform>();
      // With anchors and pivot at the bottom-left corner, the anchored position is the bar's own
      // corner in screen pixels.
      rt->SetAnchorMin({0, 0});
      rt->SetAnchorMax({0, 0});
      rt->SetPivot({0, 0});
      auto* image = bar->AddComponent<Image>();
      image->color = kFrameColor;
      // Otherwise a bar could catch the cast at a neighbouring button's centre and drop it from
      // the candidates.
      image->SetRaycastTarget(false);
    }
    frame_ = Ref<GameObject>(frame);
  }
  frame->SetActive(true);
  // As thick on a phone-sized window as on a high-DPI screen: 4 pixels at 540 wide, 8 at 1080.
  const float t =
      std::max(3.0f, std::round(std::min(Screen::Width(), Screen::Height()) * kFrameThicknessShare));
  // The horizontal bars are longer by the thickness at both ends to fill the corners: for a 300 by
  // 80 button at (100, 200) and thickness 4, the bottom one is 308 by 4 at (96, 196). The order
  // matches the one in which the children were created.
  const Rect bars[] = {{r.x - t, r.y - t, r.width + 2 * t, t},
                       {r.x - t, r.YMax(), r.width + 2 * t, t},
                       {r.x - t, r.y, t, r.height},
                       {r.XMax(), r.y, t, r.height}};
  int i = 0;
  for (Transform* child : frame->transform()->Children()) {
    if (i >= 4) break;
    auto* rt = child->gameObject()->GetComponent<RectTransform>();
    rt->SetAnchoredPosition({bars[i].x, bars[i].y});
    rt->SetSizeDelta(bars[i].Size());
    ++i;
  }
}

void FocusNavigator::BeginFrame(World& world) {
  world_ = &world;
  const bool suspended = suspendRequested_;
  suspendRequested_ = false;
  // A click or touch hands control back to the pointer, so the focus is dropped and the keys are
  // ignored in this run.
  if (suspended || Input::GetMouseButtonDown(0) || Input::TouchCount() > 0) {
    focused_ = Ref<Button>();
    PlaceFrame();
    return;
  }
  // One key acts per frame; when several go down together, the first in this chain wins.
  if (Input::GetKeyDown(KeyCode::UpArrow))
    Move({0, 1});
  else if (Input::GetKeyDown(KeyCode::DownArrow))
    Move({0, -1});
  else if (Input::GetKeyDown(KeyCode::LeftArrow))
    Move({-1, 0});
  else if (Input::GetKeyDown(KeyCode::RightArrow))
    Move({1, 0});
  else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) {
    Button* b = focused_.Get();
    // The button may have been covered or disabled since it got the focus, so it is checked again
    // before the press; if it fails, the focus goes to the first candidate and nothing is pressed.
    std::vector<Button*> candidates = Candidates();
    if (b && std::find(candidates.begin(), candidates.end(), b) != candidates.end())
      b->Press();
    else
      Focus(FirstCandidate());
  }
  // Done even without a key, since the button may have moved, resized or been disabled.
  PlaceFrame();
}

}  // namespace spire
