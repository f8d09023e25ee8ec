#pragma once
// The interface's frame work: at the start of each frame (after input) it lays out every
// canvas and routes the pointer (the mouse, or else the first finger) to the topmost
// raycast target: enter/exit, down, up, click, begin drag, drag (past dragThreshold pixels) and
// end drag, each sent to the nearest object up the hierarchy that handles it (PointerEvents.h).
// A click needs the release over the object that was pressed and no drag in between (unless
// the pressed object is itself the one dragged).
// The pointer's hit is reused while the pointer stays where it was and nothing a hit depends on
// changed (UIChanges.h: counters, tracked moves and re-parenting, group and canvas fingerprints);
// trees seen through a camera are cast every frame.

#include "engine/core/Subsystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIRaycaster.h"

#include <cstdint>
#include <vector>

namespace spire {

class Canvas;
class GridLayoutGroup;
class World;

class EventSystem final : public Subsystem {
 public:
  static EventSystem* Of(World* world);  // null when the world has none
  static EventSystem* Current();         // of the current world

  float dragThreshold = 10;  // pixels
  bool sendPointerEvents = true;

  // Canvases register themselves while enabled; returns the registration order.
  int RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);
  // Active root canvases in drawing order (camera and world canvases, then overlays; each by
  // sortingOrder, then by registration).
  std::vector<Canvas*> SortedCanvases();
  void SortedCanvases(std::vector<Canvas*>& out);  // into `out`, which keeps its storage

  std::vector<UIRaycastHit> RaycastAll(Vector2 screen);
  GameObject* Raycast(Vector2 screen);  // the topmost target, or null
  // Whether the pointer was over a raycast target at the last pointer update.
  bool IsPointerOverGameObject() const { return static_cast<bool>(pointer_.currentTarget); }
  const PointerEventData& Pointer() const { return pointer_; }

  // The nearest object from `object` up its parents with a component handling `type`.
  static GameObject* FindHandler(GameObject* object, PointerEventType type);
  // Sends `type` to every active, enabled handler component on `object`; false when none.
  static bool Execute(GameObject* object, PointerEventType type, PointerEventData& data);

  // What the layout pass (UILayout.cpp) saw at its last walk of the trees, and the layout
  // groups that walk found.
  struct LayoutMemory {
    std::uint64_t layout = ~std::uint64_t{0};
    std::uint64_t reparents = ~std::uint64_t{0};
    std::vector<Ref<GridLayoutGroup>> groups;
  };
  LayoutMemory& LayoutState() { return layoutMemory_; }
  // How many of the pointer's hits were cast and how many reused, since the start.
  std::uint64_t PointerCasts() const { return pointerCasts_; }
  std::uint64_t PointerHitsReused() const { return pointerReuses_; }

  void BeginFrame(World& world) override;
  // Runs the pointer routing once (BeginFrame does layout and then this).
  void ProcessPointer();

 private:
  // Everything the pointer's last hit depended on.
  struct HitKey {
    Vector2 position;
    std::uint64_t hits = 0, moves = 0, reparents = 0, groups = 0, canvases = 0;
    bool operator==(const HitKey&) const = default;
  };
  // The pointer's topmost target, cast again only when its key changed; `reused` says which.
  GameObject* PointerRaycast(Vector2 screen, bool& reused);
  void UpdateHover(GameObject* target);
  void Press(GameObject* target);
  void Drag();
  void Release(GameObject* target);

  World* world_ = nullptr;
  std::vector<Ref<Canvas>> canvases_;
  bool scanned_ = false;
  int nextOrder_ = 1;
  PointerEventData pointer_;
  std::vector<Ref<GameObject>> hovered_;
  // Storage reused from frame to frame (taken out while in use, so a nested call is safe).
  std::vector<Canvas*> canvasScratch_;
  std::vector<UIRaycastHit> hitScratch_;
  std::vector<Ref<GameObject>> hoverScratch_;
  bool hasPosition_ = false;
  bool pressActive_ = false;
  LayoutMemory layoutMemory_;
  HitKey hitKey_;
  bool hitKeyValid_ = false;
  Ref<GameObject> lastHit_;
  Ref<GameObject> hoverTarget_;  // the target UpdateHover last ran for
  std::uint64_t pointerCasts_ = 0, pointerReuses_ = 0;
};

}  // namespace spire
