/*
 * Listens for health announcements and turns those about one watched character into a fill
 * fraction. Awake settles whom to watch and subscribes, but does not touch the image, which keeps
 * its own fill until the first matching event.
 */
#include "character/HealthBarUIManager.h"

#include "character/GlobalEvents.h"
#include "character/HealthManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace Tolmar::ThirdPersonSystem {

using namespace spire;

void HealthBarUIManager::Awake() {
  if (!m_Character) {
    if (GameObject* player = GameObject::FindWithTag(Tags::kPlayer))
      m_Character = player->GetComponent<HealthManager>();
  }
  // The registration outlives this component, so the callback holds a weak reference and does
  // nothing once the bar is gone.
  Ref<HealthBarUIManager> self = this;
  GlobalEvents::AddEvent("OnHealthChanged", [self](GameObject* target, const std::any& health) {
    if (HealthBarUIManager* bar = self.Get()) bar->UpdateHealthBar(target, health);
  });
}

void HealthBarUIManager::UpdateHealthBar(GameObject* target, const std::any& currentHealth) {
  HealthManager* character = m_Character.Get();
  Image* image = m_HealhtBarImage.Get();
  if (!character || !image || target != character->gameObject()) return;
  float maximum = character->MaximumHealth();
  // Health 25 of 100 fills 0.25 of the bar; a maximum of 0 gives an empty bar instead of a
  // division by zero.
  image->SetFillAmount(maximum > 0 ? EventFloat(currentHealth) / maximum : 0.0f);
}

void HealthBarUIManager::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_Character", m_Character);
  v.Field("m_HealhtBarImage", m_HealhtBarImage);
}

void HealthBarUIManager::Register() {
  TypeRegistry::Register<HealthBarUIManager, Component>("HealthBarUIManager");
}

}  // namespace Tolmar::ThirdPersonSystem
