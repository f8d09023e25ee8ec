/*
 * Gathers the hero's input on two clocks. Frame ticks poll the buttons, while physics ticks turn
 * the steering vector into a direction relative to the camera. Awake has to run first, as it gives
 * the buttons their names and finds a camera.
 */
#include "input/InputManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

namespace Tolmar::ThirdPersonSystem {

using namespace spire;

bool InputManager::useSwipe = true;

void InputManager::Awake() {
  // A camera already assigned wins over the tagged one. Finding none is only logged, since
  // FixedUpdate can do without.
  if (!m_Camera) {
    if (GameObject* main = GameObject::FindWithTag(Tags::kMainCamera)) {
      m_Camera = main->transform();
    } else {
      Log::Error("There is no Camera in the scene. Please add a camera!");
    }
  }
  // Built here so that names set on the fields before Awake take effect; any earlier button state
  // is replaced.
  jumpButton_ = InputButton(m_JumpInputName);
  walkButton_ = InputButton(m_WalkInputName);
  rollButton_ = InputButton(m_RollInputName);
  crouchButton_ = InputButton(m_CrouchInputName);
  dropButton_ = InputButton(m_DropInputName);
  toggleWeaponButton_ = InputButton(m_ToggleWeaponInputName);
  rightWeaponButton_ = InputButton(m_RightWeaponInputName);
  leftWeaponButton_ = InputButton(m_LeftWeaponInputName);
  fireButton_ = InputButton(m_FireInputName);
  reloadButton_ = InputButton(m_ReloadInputName);
  zoomButton_ = InputButton(m_ZoomInputName);
}

void InputManager::Update() {
  // Under manual update the edges are not cleared and forced presses are not counted down here.
  if (manualUpdate) return;
  jumpButton_.Update();
  walkButton_.Update();
  rollButton_.Update();
  crouchButton_.Update();
  dropButton_.Update();
  toggleWeaponButton_.Update();
  rightWeaponButton_.Update();
  leftWeaponButton_.Update();
  fireButton_.Update();
  reloadButton_.Update();
  zoomButton_.Update();
}

void InputManager::FixedUpdate() {
  // This returns before the camera is used, so the direction is world up whatever the view.
  if (isRobot) {
    m_Move = {0, 1};
    m_RelativeInput = {0, 1, 0};
    return;
  }
  if (!manualUpdate && !useSwipe) m_Move = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  // Without a camera the world axes stand in for its view.
  Vector3 forward = Vector3::Forward();
  Vector3 right = Vector3::Right();
  if (Transform* cam = m_Camera.Get()) {
    forward = cam->Forward();
    // Dropping the height and normalizing keeps a tilted camera from weakening forward input: (0,
    // -0.6, 0.8) becomes (0, 0, 1).
    forward.y = 0;
    forward = forward.Normalized();
    right = cam->Right();
  }
  // The sum is not normalized, so a diagonal Move gives a longer vector than a straight one.
  m_RelativeInput = forward * m_Move.y + right * m_Move.x;
}

// The buttons themselves are not visited, only the names Awake builds them from.
void InputManager::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_Camera", m_Camera);
  v.Field("isRobot", isRobot);
  v.Field("m_JumpInputName", m_JumpInputName);
  v.Field("m_WalkInputName", m_WalkInputName);
  v.Field("m_RollInputName", m_RollInputName);
  v.Field("m_DropInputName", m_DropInputName);
  v.Field("m_CrouchInputName", m_CrouchInputName);
  v.Field("m_ZoomInputName", m_ZoomInputName);
  v.Field("m_ToggleWeaponInputName", m_ToggleWeaponInputName);
  v.Field("m_RightWeaponInputName", m_RightWeaponInputName);
  v.Field("m_LeftWeaponInputName", m_LeftWeaponInputName);
  v.Field("m_FireInputName", m_FireInputName);
  v.Field("m_ReloadInputName", m_ReloadInputName);
  v.Field("m_Move", m_Move);
  v.Field("m_RelativeInput", m_RelativeInput);
  v.Field("manualUpdate", manualUpdate);
}

void InputManager::Register() { TypeRegistry::Register<InputManager, Component>("InputManager"); }

void CommonOnScreenControl::Register() {
  TypeRegistry::Register<CommonOnScreenControl, Component>("CommonOnScreenControl");
}

}  // namespace Tolmar::ThirdPersonSystem
