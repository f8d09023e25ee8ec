#pragma once
// A fill bar showing a character's health, fed by "OnHealthChanged".

#include "engine/core/Component.h"

#include <any>

namespace spire {
class GameObject;
class Image;
}  // namespace spire

namespace Tolmar::ThirdPersonSystem {

class HealthManager;

class HealthBarUIManager : public spire::Component {
 public:
  spire::Ref<HealthManager> m_Character;      // the object tagged "Player" when left empty
  spire::Ref<spire::Image> m_HealhtBarImage;  // a filled image

  // Fill = health ÷ maximum, for the watched character only.
  void UpdateHealthBar(spire::GameObject* target, const std::any& currentHealth);

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
};

}  // namespace Tolmar::ThirdPersonSystem
