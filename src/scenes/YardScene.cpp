/*
 * Sets up the yard's controls for the life of the component. Awake saves the gesture flag before
 * changing it, Update adds the scripted walk and jump on top of the bound keys, and OnDestroy
 * undoes the set-up. The flag is a static of InputManager and would otherwise stay off for
 * whatever runs after the yard.
 */
#include "scenes/YardScene.h"

#include "climbing/ClimbIK.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "input/InputManager.h"

using namespace spire;
using Tolmar::ThirdPersonSystem::InputManager;
using Tolmar::ThirdPersonSystem::ClimbingSystem::ClimbIK;

void YardControls::Awake() {
  swipeBefore_ = InputManager::useSwipe;
  InputManager::useSwipe = false;  // the stick axes steer, not the gestures
  Input::BindAxisKeys("Horizontal", KeyCode::A, KeyCode::D);
  Input::BindAxisKeys("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow);
  Input::BindAxisKeys("Vertical", KeyCode::S, KeyCode::W);
  Input::BindAxisKeys("Vertical", KeyCode::DownArrow, KeyCode::UpArrow);
  Input::BindKey(KeyCode::Space, "Jump");
}

void YardControls::Start() {
  // The reference point for jumpAt, which counts from here and not from the start of the game.
  started_ = Time::CurrentTime();
  if (GameObject* hero = GameObject::FindWithTag(Tags::kPlayer)) {
    if (auto* ik = hero->GetComponent<ClimbIK>()) {
      // All three switches are written for true as well as false, so the yard's setting overrides
      // whatever the hero had.
      ik->m_RunHandIK = climbIK;
      ik->m_RunFootIK = climbIK;
      ik->m_RunBodyIK = climbIK;
    }
  }
}

void YardControls::Update() {
  if (walkForward) Input::SetAxis("Vertical", 1);
  // With jumpAt 2.5 the press comes in the first frame at least 2.5 s after Start; with 0 it comes
  // in the first Update.
  if (jumpAt >= 0 && !jumped_ && Time::CurrentTime() - started_ >= jumpAt) {
    // Set before the hero is looked up, so a hero missing at this moment is not tried again later.
    jumped_ = true;
    if (GameObject* hero = GameObject::FindWithTag(Tags::kPlayer)) {
      if (auto* input = hero->GetComponent<InputManager>())
        input->jumpButton().SetButtonState(true, false, true);
    }
  }
}

void YardControls::OnDestroy() {
  Input::ClearBindings();
  InputManager::useSwipe = swipeBefore_;
}

void YardControls::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("walkForward", walkForward);
  v.Field("jumpAt", jumpAt);
  v.Field("climbIK", climbIK);
}

void YardControls::Register() { TypeRegistry::Register<YardControls, Component>("YardControls"); }
