#pragma once
// A bare world with input and the interface event system, helpers to build canvases and
// elements in code, and a probe component whose bindable methods record their calls.

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace spire::testing {

class UIProbe : public Component {
 public:
  int play = 0, locked = 0, down = 0, drag = 0;
  std::vector<int> levels;
  std::vector<bool> music;
  std::vector<float> volumes;
  std::vector<std::string> ups;

  void OnClick_Play() { ++play; }
  void OnClick_Locked() { ++locked; }
  void OnClick_Level(int level) { levels.push_back(level); }
  void OnMusicToggled(bool on) { music.push_back(on); }
  void OnVolume(float v) { volumes.push_back(v); }
  void OnTouchDown() { ++down; }
  void OnTouchDrag() { ++drag; }
  void OnTouchUp(std::string arg) { ups.push_back(arg); }
};

void RegisterUIProbe();  // as "UIProbe" with its methods; UIWorld does it too

struct ElementSpec {
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vector2 position, size{100, 100};
};

class UIWorld {
 public:
  explicit UIWorld(int screenWidth = 1080, int screenHeight = 1920);
  ~UIWorld();

  World& world() { return world_; }
  // An overlay canvas with a scaler for 1080 × 1920 (match 0 = width, 1 = height).
  GameObject* MakeCanvas(const std::string& name = "Canvas", float match = 0);
  GameObject* AddElement(GameObject* parent, const std::string& name, const ElementSpec& layout);
  template <class T>
  T* AddElement(GameObject* parent, const std::string& name, const ElementSpec& layout) {
    return AddElement(parent, name, layout)->AddComponent<T>();
  }
  // A live copy of "Prefabs/UI/UISample" with a probe on its root.
  GameObject* LoadSample(UIProbe** probe = nullptr);

  void Step(int frames = 1);
  void Layout();  // the layout pass, as the frame runs it
  // Pointer gestures at pixels, one frame per event.
  void Down(Vector2 p);
  void Move(Vector2 p);
  void Up(Vector2 p);
  void Tap(Vector2 p);
  void Drag(Vector2 from, Vector2 to, int steps = 5);

  // Screen pixel of the centre of an element's rectangle.
  static Vector2 ScreenCenter(GameObject* element);
  // Screen rectangle (bottom-left, top-right) of an element.
  static Rect ScreenRect(GameObject* element);

 private:
  World world_;
};

}  // namespace spire::testing
