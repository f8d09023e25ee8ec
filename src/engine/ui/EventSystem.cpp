/*
 * Keeps the registered canvases in drawing order, finds what lies under the pointer, and turns
 * mouse or touch state into hover, press, click and drag events. BeginFrame lays out first and
 * then runs ProcessPointer, which casts, updates hover, and calls Press or Drag and then Release.
 * These steps share one PointerEventData, whose press and drag targets are picked in Press and
 * cleared in Release. Objects are held through Ref and looked up again between events, since a
 * handler may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UIChanges.h"
#include "engine/ui/UILayout.h"

#include <algorithm>

namespace spire {
namespace {

PointerEventHandler* AsHandler(Component* c, PointerEventType type) {
  auto* h = dynamic_cast<PointerEventHandler*>(c);
  // A disabled or inactive component counts as no handler, so FindHandler climbs past it.
  if (!h || !c->IsActiveAndEnabled()) return nullptr;
  return (h->PointerEventMask() & PointerEventBit(type)) ? h : nullptr;
}

bool Contains(const std::vector<Ref<GameObject>>& list, GameObject* go) {
  return std::any_of(list.begin(), list.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; });
}

}  // namespace

EventSystem* EventSystem::Of(World* world) {
  EventSystem* es = world ? world->GetSubsystem<EventSystem>() : nullptr;
  if (es && !es->world_) es->world_ = world;
  return es;
}
EventSystem* EventSystem::Current() { return Of(World::Current()); }

int EventSystem::RegisterCanvas(Canvas* canvas) {
  Ref<Canvas> ref(canvas);
  auto it = std::find(canvases_.begin(), canvases_.end(), ref);
  if (it == canvases_.end()) canvases_.push_back(ref);
  // 0 means not numbered yet. The number is given once and kept, so a canvas that is disabled and
  // enabled again returns to its old place among equals.
  if (!canvas->order_) canvas->order_ = nextOrder_++;
  return canvas->order_;
}

void EventSystem::UnregisterCanvas(Canvas* canvas) {
  // Dead references are swept out along with the canvas itself.
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& r) { return !r || r.Get() == canvas; });
}

std::vector<Canvas*> EventSystem::SortedCanvases() {
  std::vector<Canvas*> out;
  SortedCanvases(out);
  return out;
}

void EventSystem::SortedCanvases(std::vector<Canvas*>& out) {
  out.clear();
  if (!scanned_ && world_) {
    // Canvases enabled before this system joined the world.
    scanned_ = true;
    // Canvases that have already registered are found in the list and not added twice.
    for (Canvas* c : world_->FindObjectsOfType<Canvas>()) RegisterCanvas(c);
  }
  for (auto& ref : canvases_) {
    Canvas* c = ref.Get();
    if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
  }
  const auto before = [](const Canvas* a, const Canvas* b) {
    const bool ao = a->EffectiveMode() == RenderMode::ScreenSpaceOverlay;
    const bool bo = b->EffectiveMode() == RenderMode::ScreenSpaceOverlay;
    // When just one of the two is an overlay, the other sorts first and is drawn beneath it.
    if (ao != bo) return !ao;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->registrationOrder() < b->registrationOrder();
  };
  // A stable insertion sort: a handful of canvases, and unlike std::stable_sort no buffer.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    std::size_t j = i;
    // The comparison is strict, so equal canvases are never swapped and keep their order.
    for (; j > 0 && before(c, out[j - 1]); --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

std::vector<UIRaycastHit> EventSystem::RaycastAll(Vector2 screen) {
  return UIRaycaster::RaycastAll(SortedCanvases(), screen);
}

// Leaves the pointer's cached hit and its key alone, so other points can be probed between pointer
// updates.
GameObject* EventSystem::Raycast(Vector2 screen) {
  std::vector<Canvas*> canvases = std::move(canvasScratch_);
  std::vector<UIRaycastHit> hits = std::move(hitScratch_);
  SortedCanvases(canvases);
  UIRaycaster::RaycastAll(canvases, screen, hits);
  GameObject* top = hits.empty() ? nullptr : hits.front().object;
  canvasScratch_ = std::move(canvases);
  hitScratch_ = std::move(hits);
  return top;
}

GameObject* EventSystem::PointerRaycast(Vector2 screen, bool& reused) {
  std::vector<Canvas*> canvases = std::move(canvasScratch_);
  SortedCanvases(canvases);
  // The counters are read before the cast, so a change made while casting differs from the stored
  // key and forces a new cast next time.
  HitKey key{screen,
             UIChanges::Hits(),
             Transform::TrackedMoves(),
             Transform::TrackedReparents(),
             CanvasGroup::Fingerprint(),
             1469598103934665603ull};
  bool cacheable = true;
  for (const Canvas* c : canvases) {
    // A camera (or world) canvas moves with its camera, which nothing here tracks.
    if (c->EffectiveMode() != RenderMode::ScreenSpaceOverlay) cacheable = false;
    const auto bits = reinterpret_cast<std::uintptr_t>(c) ^ static_cast<std::uint32_t>(c->sortingOrder);
    // The hash depends on order, so two canvases trading places in the drawing order change the
    // key even when the set is the same.
    key.canvases = (key.canvases ^ static_cast<std::uint64_t>(bits)) * 1099511628211ull;
  }
  reused = cacheable && hitKeyValid_ && key == hitKey_;
  GameObject* top = nullptr;
  if (reused) {
    top = lastHit_.Get();
    ++pointerReuses_;
  } else {
    std::vector<UIRaycastHit> hits = std::move(hitScratch_);
    UIRaycaster::RaycastAll(canvases, screen, hits);
    top = hits.empty() ? nullptr : hits.front().object;
    hitScratch_ = std::move(hits);
    hitKey_ = key;
    // A hit that involved a camera or world canvas is stored but marked invalid, so the next call
    // casts again.
    hitKeyValid_ = cacheable;
    lastHit_ = Ref<GameObject>(top);
    ++pointerCasts_;
  }
  canvasScratch_ = std::move(canvases);
  return top;
}

// The search starts at the object itself, so a hit on a label inside a button resolves to the
// button when the label has no handler of its own.
GameObject* EventSystem::FindHandler(GameObject* object, PointerEventType type) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->Parent()) {
    for (const auto& c : t->gameObject()->Components())
      if (!c->IsDestroyPending() && AsHandler(c.get(), type)) return t->gameObject();
  }
  return nullptr;
}

bool EventSystem::Execute(GameObject* object, PointerEventType type, PointerEventData& data) {
  if (!object) return false;
  // Handlers may destroy objects or add components; hold them by reference.
  std::vector<Ref<Component>> targets;
  for (Component* c : object->GetComponents<Component>())
    if (AsHandler(c, type)) targets.emplace_back(c);
  // The list is fixed before the first call: components added by a handler wait for the next
  // event. Each one is checked again because an earlier handler may have destroyed or disabled it.
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (PointerEventHandler* h = c ? AsHandler(c, type) : nullptr) h->OnPointerEvent(type, data);
  }
  // True when there was a handler at the start, even if it was gone by its turn.
  return !targets.empty();
}

void EventSystem::BeginFrame(World& world) {
  world_ = &world;
  // Layout comes first so that the cast below sees this frame's rectangles.
  UILayout::LayoutWorld(world);
  if (sendPointerEvents) ProcessPointer();
}

void EventSystem::ProcessPointer() {
  // The mouse, or else the first finger (hosts that feed both for one pointer feed the mouse).
  Vector2 pos = Input::MousePosition();
  bool down = Input::GetMouseButtonDown(0), held = Input::GetMouseButton(0), up = Input::GetMouseButtonUp(0);
  // Touches are read only while the left mouse button is idle, so one pointer fed as both is not
  // handled twice.
  if (!down && !held && !up && Input::TouchCount() > 0) {
    Touch t = Input::GetTouch(0);
    pos = t.position;
    // If the first phase seen is Ended, no press is active, so down and up both become true and
    // Press and Release run in the same call.
    up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A finger that went down and up between two frames is still a tap.
    down = t.phase == TouchPhase::Began || (up && !pressActive_);
    held = !up;
  }
  // The first update has no earlier position, so its delta is zero instead of a jump from the
  // origin.
  pointer_.delta = hasPosition_ ? pos - pointer_.position : Vector2();
  pointer_.position = pos;
  hasPosition_ = true;
  bool reused = false;
  pointer_.currentTarget = PointerRaycast(pos, reused);
  // Handlers may destroy objects, so the target is looked up again after each step. The same
  // target in an unchanged tree has the same hover chain.
  if (!reused || hoverTarget_.Get() != pointer_.currentTarget.Get())
    UpdateHover(pointer_.currentTarget.Get());
  if (down)
    Press(pointer_.currentTarget.Get());
  else if (held)
    Drag();
  // Down and drag handlers may have moved or removed things, so the release target is found
  // afresh; if nothing changed, the cached hit can answer.
  if (up) Release(PointerRaycast(pos, reused));
}

// Both chains run from the target to the root. Going from A/B/C to A/D sends Exit to C and then B,
// and Enter to D; A is in both and gets neither. Enters run from the root down.
void EventSystem::UpdateHover(GameObject* target) {
  hoverTarget_ = Ref<GameObject>(target);
  std::vector<Ref<GameObject>> chain = std::move(hoverScratch_);
  chain.clear();
  for (Transform* t = target ? target->transform() : nullptr; t; t = t->Parent())
    chain.emplace_back(t->gameObject());
  for (auto& old : hovered_)
    if (GameObject* go = old.Get(); go && !Contains(chain, go)) Execute(go, PointerEventType::Exit, pointer_);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (GameObject* go = it->Get(); go && !Contains(hovered_, go))
      Execute(go, PointerEventType::Enter, pointer_);
  // The old chain's storage becomes the scratch for the next update, after the events that needed
  // its contents.
  hoverScratch_ = std::move(hovered_);
  hovered_ = std::move(chain);
}

void EventSystem::Press(GameObject* target) {
  pressActive_ = true;
  pointer_.pressPosition = pointer_.position;
  pointer_.delta = {};
  pointer_.eligibleForClick = true;
  pointer_.dragging = false;
  GameObject* down = FindHandler(target, PointerEventType::Down);
  GameObject* click = FindHandler(target, PointerEventType::Click);
  GameObject* drag = FindHandler(target, PointerEventType::Drag);
  // An object that handles only Click still becomes the pressed one, so Release can match it, but
  // it is sent no Down.
  pointer_.pointerPress = down ? down : click;
  pointer_.pointerDrag = drag;
  if (GameObject* d = down ? pointer_.pointerPress.Get() : nullptr)
    Execute(d, PointerEventType::Down, pointer_);
  // Read again through the reference, as the Down handler may have destroyed the drag target.
  if (GameObject* d = pointer_.pointerDrag.Get())
    Execute(d, PointerEventType::InitializePotentialDrag, pointer_);
}

void EventSystem::Drag() {
  GameObject* drag = pointer_.pointerDrag.Get();
  if (!drag) return;
  const bool moved = pointer_.delta.SqrMagnitude() > 0;
  // Squares are compared to avoid a root: with a threshold of 10, an offset of (6, 8) gives 100
  // and starts the drag.
  if (!pointer_.dragging &&
      (pointer_.position - pointer_.pressPosition).SqrMagnitude() >= dragThreshold * dragThreshold) {
    Execute(drag, PointerEventType::BeginDrag, pointer_);
    // Set after the event, so BeginDrag handlers still see dragging as false.
    pointer_.dragging = true;
  }
  // A pointer held still sends no Drag, even in the middle of one.
  if (!pointer_.dragging || !moved) return;
  // Dragging something other than the pressed object ends the press without a click.
  if (GameObject* press = pointer_.pointerPress.Get(); press && press != drag) {
    Execute(press, PointerEventType::Up, pointer_);
    pointer_.eligibleForClick = false;
    // With the press cleared, Release will not send a second Up.
    pointer_.pointerPress = nullptr;
  }
  if ((drag = pointer_.pointerDrag.Get())) Execute(drag, PointerEventType::Drag, pointer_);
}

void EventSystem::Release(GameObject* target) {
  pressActive_ = false;
  // The Up handler below may destroy the target, so it is held by reference for the click test.
  Ref<GameObject> targetRef(target);
  if (GameObject* press = pointer_.pointerPress.Get()) Execute(press, PointerEventType::Up, pointer_);
  GameObject* press = pointer_.pointerPress.Get();
  GameObject* click = FindHandler(targetRef.Get(), PointerEventType::Click);
  // Handlers are compared, not the raw hits: pressing a button's icon and releasing on its label
  // still clicks. If a child took the press with its own Down handler and the click resolves to
  // its parent, no click is sent.
  if (press && click == press && pointer_.eligibleForClick) {
    ++pointer_.clickCount;
    Execute(click, PointerEventType::Click, pointer_);
  }
  // EndDrag follows Up and Click, and the drag state is reset only after it, so these handlers can
  // still read it.
  if (GameObject* drag = pointer_.pointerDrag.Get(); drag && pointer_.dragging)
    Execute(drag, PointerEventType::EndDrag, pointer_);
  pointer_.pointerPress = nullptr;
  pointer_.pointerDrag = nullptr;
  pointer_.dragging = false;
  pointer_.eligibleForClick = false;
}

}  // namespace spire
