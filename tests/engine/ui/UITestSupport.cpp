/*
 * Sets up a world with input and the interface, fills it with canvases, elements or the sample
 * prefab, and plays pointer gestures on it. A gesture first changes the shared Input state and
 * then runs a frame, so the world handles one event before the next arrives; taps and drags are
 * put together from those single events. Building a canvas or loading the sample runs the layout
 * at once, while adding an element leaves that to the next Layout or Step.
 */
#include "UITestSupport.h"

#include "engine/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRegistration.h"

#include <algorithm>

namespace spire::testing {
// The registry is shared by all worlds, and each UIWorld calls this, so the flag turns later calls
// into no-ops.
void RegisterUIProbe() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::Register<UIProbe, Component>("UIProbe")
      .Method("OnClick_Play", &UIProbe::OnClick_Play)
      .Method("OnClick_Locked", &UIProbe::OnClick_Locked)
      .Method("OnClick_Level", &UIProbe::OnClick_Level)
      .Method("OnMusicToggled", &UIProbe::OnMusicToggled)
      .Method("OnVolume", &UIProbe::OnVolume)
      .Method("OnTouchDown", &UIProbe::OnTouchDown)
      .Method("OnTouchDrag", &UIProbe::OnTouchDrag)
      .Method("OnTouchUp", &UIProbe::OnTouchUp);
}

UIWorld::UIWorld(int w, int h) {
  RegisterEngineTypes();
  RegisterUIProbe();
  Screen::SetSize(w, h);
  world_.MakeCurrent();
  world_.AddSubsystem<InputSubsystem>();
  InstallUI(world_, false);
}

// Input is static and outlives the world; without the reset a pointer still held down would carry
// over into the next test.
UIWorld::~UIWorld() { Input::Reset(); }

GameObject* UIWorld::MakeCanvas(const std::string& name, float match) {
  GameObject* go = world_.CreateGameObject(name);
  go->AddComponent<RectTransform>();
  go->AddComponent<Canvas>();
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->matchWidthOrHeight = match;
  Layout();
  return go;
}

GameObject* UIWorld::AddElement(GameObject* parent, const std::string& name, const ElementSpec& s) {
  GameObject* go = world_.CreateGameObject(name, parent ? parent->transform() : nullptr);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchorMin(s.anchorMin);
  rt->SetAnchorMax(s.anchorMax);
  rt->SetPivot(s.pivot);
  rt->SetSizeDelta(s.size);
  rt->SetAnchoredPosition(s.position);
  return go;
}

GameObject* UIWorld::LoadSample(UIProbe** probe) {
  GameObject* prefab = Resources::LoadPrefab("Prefabs/UI/UISample");
  // The caller must check for null; its probe pointer is left as it was.
  if (!prefab) return nullptr;
  GameObject* copy = Instantiate(prefab);
  UIProbe* p = copy->AddComponent<UIProbe>();
  if (probe) *probe = p;
  Layout();
  return copy;
}

void UIWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_.Frame(1.0f / 60.0f);
}

void UIWorld::Layout() { UILayout::LayoutWorld(world_); }

void UIWorld::Down(Vector2 p) {
  Input::InjectPointer(p, true);
  Step();
}
void UIWorld::Move(Vector2 p) {
  Input::InjectPointerMove(p);
  Step();
}
void UIWorld::Up(Vector2 p) {
  Input::InjectPointer(p, false);
  Step();
}
void UIWorld::Tap(Vector2 p) {
  Down(p);
  Up(p);
}
void UIWorld::Drag(Vector2 from, Vector2 to, int steps) {
  Down(from);
  // Starts at 1 and ends exactly on the target: five steps move to 0.2, 0.4 and so on up to 1.
  // With the press and the release that makes seven frames.
  for (int i = 1; i <= steps; ++i) Move(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
  Up(to);
}

Vector2 UIWorld::ScreenCenter(GameObject* element) {
  Rect r = ScreenRect(element);
  return r.Center();
}

Rect UIWorld::ScreenRect(GameObject* element) {
  auto* rt = element->GetComponent<RectTransform>();
  Rect local = rt->GetRect();
  Vector2 a = rt->LocalToScreenPoint({local.XMin(), local.YMin()});
  Vector2 b = rt->LocalToScreenPoint({local.XMax(), local.YMax()});
  // The minimum and the absolute differences keep the size positive even if the mapping swaps the
  // two corners.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace spire::testing
