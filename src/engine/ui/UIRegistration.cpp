/*
 * Makes the interface known by name and sets it up in a world. The types are entered with their
 * base and the methods that can be called by name, followed by the properties that animation can
 * drive through a getter and a setter. This happens once per process, while the subsystems are
 * added for each world that InstallUI is given.
 */
#include "engine/ui/UIRegistration.h"

#include "engine/animation/AnimatedProperties.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRenderer.h"

namespace spire {
namespace {

// Animated values travel as a Vector4, so a colour maps r, g, b, a to x, y, z, w and back.
Vector4 ToVector(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

// The accessors cast to Graphic without a check, so `type` must name Graphic or a class derived
// from it.
void RegisterGraphicProperties(const std::string& type) {
  AnimatedProperties::Register(
      type, "color", 4, [](Component& c, Vector4 v) { static_cast<Graphic&>(c).color = ToColor(v); },
      [](const Component& c) { return ToVector(static_cast<const Graphic&>(c).color); });
  // Writes the alpha alone, so a fade leaves the colour's other channels as they are. A property
  // with one component uses x, and its getter fills the rest with zeros.
  AnimatedProperties::Register(
      type, "alpha", 1, [](Component& c, Vector4 v) { static_cast<Graphic&>(c).color.a = v.x; },
      [](const Component& c) { return Vector4(static_cast<const Graphic&>(c).color.a, 0, 0, 0); });
}

void RegisterAnimatedProperties() {
  RegisterGraphicProperties("Graphic");
  RegisterGraphicProperties("Image");
  RegisterGraphicProperties("Text");
  RegisterGraphicProperties("RawImage");
  // Goes through the setter, so an animated fill takes the same path as one set from code.
  AnimatedProperties::Register(
      "Image", "fillAmount", 1, [](Component& c, Vector4 v) { static_cast<Image&>(c).SetFillAmount(v.x); },
      [](const Component& c) { return Vector4(static_cast<const Image&>(c).FillAmount(), 0, 0, 0); });
  // The field is written as it comes. Drawing and hit testing clamp it to 0 to 1 when they read
  // it, so a curve that overshoots to 1.2 shows as 1.
  AnimatedProperties::Register(
      "CanvasGroup", "alpha", 1, [](Component& c, Vector4 v) { static_cast<CanvasGroup&>(c).alpha = v.x; },
      [](const Component& c) { return Vector4(static_cast<const CanvasGroup&>(c).alpha, 0, 0, 0); });
  // Position and size also use their setters rather than fields; only x and y of the vector count.
  AnimatedProperties::Register(
      "RectTransform", "anchoredPosition", 2,
      [](Component& c, Vector4 v) {
        static_cast<RectTransform&>(c).SetAnchoredPosition({v.x, v.y});
      },
      [](const Component& c) {
        Vector2 p = static_cast<const RectTransform&>(c).AnchoredPosition();
        return Vector4(p.x, p.y, 0, 0);
      });
  AnimatedProperties::Register(
      "RectTransform", "sizeDelta", 2,
      [](Component& c, Vector4 v) {
        static_cast<RectTransform&>(c).SetSizeDelta({v.x, v.y});
      },
      [](const Component& c) {
        Vector2 p = static_cast<const RectTransform&>(c).SizeDelta();
        return Vector4(p.x, p.y, 0, 0);
      });
}

}  // namespace

void RegisterUITypes() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a second call returns at once and nothing is registered twice.
  done = true;
  Sprite::RegisterLoader();
  Font::RegisterLoader();

  // The second template argument is the base class, and Graphic and Selectable are entered ahead
  // of the types that build on them.
  TypeRegistry::Register<RectTransform, Component>("RectTransform");
  TypeRegistry::Register<Canvas, Component>("Canvas");
  TypeRegistry::Register<CanvasScaler, Component>("CanvasScaler");
  TypeRegistry::Register<CanvasGroup, Component>("CanvasGroup");
  TypeRegistry::Register<Graphic, Component>("Graphic");
  // The string is the name templates bind to. Changing it breaks existing bindings, while the C++
  // method can be renamed freely as long as the string stays.
  TypeRegistry::Register<Image, Graphic>("Image").Method("SetNativeSize", &Image::SetNativeSize);
  TypeRegistry::Register<RawImage, Graphic>("RawImage");
  TypeRegistry::Register<Text, Graphic>("Text");
  TypeRegistry::Register<Mask, Component>("Mask");
  TypeRegistry::Register<RectMask2D, Component>("RectMask2D");
  TypeRegistry::Register<Selectable, Component>("Selectable");
  TypeRegistry::Register<Button, Selectable>("Button").Method("Press", &Button::Press);
  // This is the notifying setter, so a binding that calls it also sets off the toggle's own
  // onValueChanged when the state changes.
  TypeRegistry::Register<Toggle, Selectable>("Toggle").Method("SetIsOn", &Toggle::SetIsOn);
  TypeRegistry::Register<ToggleGroup, Component>("ToggleGroup")
      .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
  TypeRegistry::Register<Slider, Selectable>("Slider")
      .Method("SetValue", &Slider::SetValue)
      .Method("SetNormalizedValue", &Slider::SetNormalizedValue);
  TypeRegistry::Register<ScrollRect, Component>("ScrollRect")
      .Method("StopMovement", &ScrollRect::StopMovement)
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
  TypeRegistry::Register<GridLayoutGroup, Component>("GridLayoutGroup")
      .Method("SetLayout", &GridLayoutGroup::SetLayout);
  TypeRegistry::Register<EventTrigger, Component>("EventTrigger");

  RegisterAnimatedProperties();
}

void InstallUI(World& world, bool drawing) {
  RegisterUITypes();
  // Each subsystem is added only if the world lacks it, so installing twice leaves one of each.
  if (!world.GetSubsystem<EventSystem>()) world.AddSubsystem<EventSystem>();
  if (!world.GetSubsystem<FocusNavigator>()) world.AddSubsystem<FocusNavigator>();  // after the layout
  // Without drawing the world still gets both subsystems, and draw lists can still be built on the
  // CPU.
  if (drawing) UIRenderer::Install();
}

}  // namespace spire
