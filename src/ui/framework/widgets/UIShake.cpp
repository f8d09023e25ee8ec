/*
 * Start stores the resting rotation, and Update turns the element relative to it, so an element
 * that is already rotated keeps its own pose as the centre.
 */
#include "ui/framework/widgets/UIShake.h"

#include "engine/core/Mathf.h"
#include "engine/core/Reflection.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace Brenvik::Core {

namespace {
constexpr float kFollowRate = 5;  // per second
}

void UIShake::Start() { mStart = transform()->LocalRotation(); }

void UIShake::Update() {
  // At least 1, so a zero screen size cannot divide by zero.
  const float halfW = std::max(1.0f, spire::Screen::Width() * 0.5f);
  const float halfH = std::max(1.0f, spire::Screen::Height() * 0.5f);
  spire::Vector2 pointer = spire::Input::MousePosition();
  // On a 1920 wide screen x = 1440 gives 0.5, a lean of 2.5 degrees at range 5.
  spire::Vector2 n{std::clamp((pointer.x - halfW) / halfW, -1.0f, 1.0f),
                   std::clamp((pointer.y - halfH) / halfH, -1.0f, 1.0f)};
  // Capped at 1 so that a frame longer than 0.2 s does not overshoot.
  const float k = std::clamp(spire::Time::DeltaTime() * kFollowRate, 0.0f, 1.0f);
  mRot = mRot + (n - mRot) * k;
  transform()->SetLocalRotation(mStart * spire::Quaternion::Euler({-mRot.y * range.y, mRot.x * range.x, 0}));
}

void UIShake::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("range", range);
}

void UIShake::Register() { spire::TypeRegistry::Register<UIShake, spire::Component>("UIShake"); }

}  // namespace Brenvik::Core
