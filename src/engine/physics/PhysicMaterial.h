#pragma once
// Surface properties of colliders: friction and bounciness with their combine rules. Shared by
// reference (colliders hold a std::shared_ptr); loaded from "<path>.physicMaterial" files:
//   {"dynamicFriction": 0, "staticFriction": 0, "bounciness": 0,
//    "frictionCombine": "Minimum", "bounceCombine": "Average"}

#include "engine/core/Resources.h"
#include "engine/physics/PhysicsEnums.h"

#include <memory>
#include <string>
#include <string_view>

namespace spire {

class PhysicMaterial : public Resource {
 public:
  std::string name;
  // Friction while sliding, 0 (ice) and up. Bullet has one friction coefficient per contact:
  // this one is used.
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;  // kept for data compatibility; the solver uses dynamicFriction
  float bounciness = 0;         // 0 (no bounce) .. 1 (keeps all speed)
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  // The material of colliders without one.
  static const PhysicMaterial& Default();
  // Combines two values; the rule that comes later in Average, Minimum, Multiply, Maximum wins.
  static float Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB);
  // Reads the JSON form; errors are logged with `source` and give none.
  static std::shared_ptr<PhysicMaterial> Parse(std::string_view text, std::string_view source);
  static void RegisterLoader();
};

}  // namespace spire
