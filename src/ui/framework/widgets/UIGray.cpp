/*
 * Awake gathers the images once, OnEnable gives them grey materials and OnDisable clears them.
 * Images added below the object after Awake are not in the list and stay untouched.
 */
#include "ui/framework/widgets/UIGray.h"

#include "engine/core/Reflection.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"

namespace Brenvik::Core {

void UIGray::Awake() {
  image = GetComponent<spire::Image>();
  // Emptied first so that a second run would not list an image twice.
  imageArray.clear();
  if (applyChildren) {
    for (spire::Image* i : gameObject()->GetComponentsInChildren<spire::Image>(true))
      imageArray.emplace_back(i);
  }
}

void UIGray::OnEnable() {
  std::shared_ptr<spire::Shader> shader = spire::Shader::Find("UIGray");
  if (!shader) return;
  if (spire::Image* own = image.Get()) own->material = spire::Material::Create(shader);
  for (auto& ref : imageArray) {
    // Each image gets a material of its own; none is shared between them.
    if (spire::Image* i = ref.Get()) i->material = spire::Material::Create(shader);
  }
}

// Sets the material to null whatever the image carried before OnEnable.
void UIGray::OnDisable() {
  if (spire::Image* own = image.Get()) own->material = nullptr;
  for (auto& ref : imageArray) {
    if (spire::Image* i = ref.Get()) i->material = nullptr;
  }
}

void UIGray::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("applyChildren", applyChildren);
}

void UIGray::Register() { spire::TypeRegistry::Register<UIGray, spire::Component>("UIGray"); }

}  // namespace Brenvik::Core
