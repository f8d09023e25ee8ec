#include "scenes/YardScene.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "input/InputManager.h"

using namespace spire;
using Tolmar::ThirdPersonSystem::InputManager;

void YardControls::Awake() {
  swipeBefore_ = InputManager::useSwipe;
  InputManager::useSwipe = false;  // the stick axes steer, not the gestures
  Input::BindAxisKeys("Horizontal", KeyCode::A, KeyCode::D);
  Input::BindAxisKeys("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow);
  Input::BindAxisKeys("Vertical", KeyCode::S, KeyCode::W);
  Input::BindAxisKeys("Vertical", KeyCode::DownArrow, KeyCode::UpArrow);
  Input::BindKey(KeyCode::Space, "Jump");
}

void YardControls::OnDestroy() {
  Input::ClearBindings();
  InputManager::useSwipe = swipeBefore_;
}

void YardControls::Register() { TypeRegistry::Register<YardControls, Component>("YardControls"); }
