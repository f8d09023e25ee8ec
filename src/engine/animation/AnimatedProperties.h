#pragma once
// Component properties that clips may animate, keyed by component type name and property name.
// A component type joins by registering a setter and a getter for each property, e.g.
//
//   AnimatedProperties::Register("Image", "color", 4,
//       [](Component& c, Vector4 v) { static_cast<Image&>(c).SetColor({v.x, v.y, v.z, v.w}); },
//       [](const Component& c) { Color k = static_cast<const Image&>(c).GetColor(); return Vector4(k.r, k.g,
//       k.b, k.a); });
//
// Values travel as up to four floats (a colour is r, g, b, a; an alpha is one float in x).
// A clip curve names the property as {"component": "Image", "property": "color"}; the animated
// object's first component of that type (or of a type derived from it) receives the values.

#include "engine/core/Vector.h"

#include <functional>
#include <string>
#include <string_view>

namespace spire {

class Component;

struct AnimatedProperty {
  std::string typeName;
  std::string name;
  int channels = 1;  // 1..4
  std::function<void(Component&, Vector4)> set;
  std::function<Vector4(const Component&)> get;
};

class AnimatedProperties {
 public:
  // Registers or replaces a property; channels is clamped to 1..4.
  static void Register(const std::string& typeName, const std::string& property, int channels,
                       std::function<void(Component&, Vector4)> set,
                       std::function<Vector4(const Component&)> get);
  // The property, or null. The pointer stays valid for the life of the process.
  static const AnimatedProperty* Find(std::string_view typeName, std::string_view property);
  // True when `component` is of the property's type or derived from it.
  static bool Accepts(const AnimatedProperty& property, const Component& component);
};

}  // namespace spire
