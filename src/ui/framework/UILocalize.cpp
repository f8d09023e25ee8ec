/*
 * Rewrites the object's text or sprite from the language table at Awake and on each
 * language-change notice, which reaches UpdateText through a subscription held until OnDestroy.
 */
#include "ui/framework/UILocalize.h"

#include "data/CTblString.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brenvik::Core {

void UILocalize::Awake() {
  // The callback captures this, so OnDestroy has to remove it before the component is gone.
  subscription_ = CTblString::localizationAction.Add([this] { UpdateText(); });
  UpdateText();
}

void UILocalize::OnDestroy() {
  // 0 stands for no subscription, so nothing is removed if Awake never ran.
  if (subscription_ != 0) CTblString::localizationAction.Remove(subscription_);
  subscription_ = 0;
}

void UILocalize::UpdateText() {
  std::string value = CTblString::Instance().GetValue(Key);
  if (multipleLines) value = CTblString::NextLine(value);
  if (auto* text = GetComponent<spire::Text>()) {
    text->text = value;
  } else if (auto* image = GetComponent<spire::Image>()) {
    image->sprite = spire::Resources::Load<spire::Sprite>(value);
  }
}

void UILocalize::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("Key", Key);
  v.Field("multipleLines", multipleLines);
}

void UILocalize::Register() { spire::TypeRegistry::Register<UILocalize, spire::Component>("UILocalize"); }

}  // namespace Brenvik::Core
