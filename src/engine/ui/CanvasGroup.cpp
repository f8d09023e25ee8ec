#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflection.h"

namespace spire {

void CanvasGroup::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("alpha", alpha);
  v.Field("interactable", interactable);
  v.Field("blocksRaycasts", blocksRaycasts);
  v.Field("ignoreParentGroups", ignoreParentGroups);
}

GroupState ComputeGroupState(const GameObject& object) {
  GroupState s;
  for (const Transform* t = object.transform(); t; t = t->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->IsEnabled()) continue;
      s.alpha *= Mathf::Clamp01(g->alpha);
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return s;
}

}  // namespace spire
