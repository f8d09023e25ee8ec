/*
 * Folds the group settings on an object and its ancestors into one state, and hashes the enabled
 * groups so that fields written directly still show up as a change. Enabling and disabling edit a
 * shared list that only the hash reads; the walk up the parents looks at the components
 * themselves.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIChanges.h"

#include <algorithm>
#include <vector>

namespace spire {
namespace {
std::vector<const CanvasGroup*> gEnabled;  // enabled groups on active objects
}  // namespace

void CanvasGroup::OnEnable() {
  gEnabled.push_back(this);
  UIChanges::MarkHits();
}

void CanvasGroup::OnDisable() {
  std::erase(gEnabled, this);
  UIChanges::MarkHits();
}

std::uint64_t CanvasGroup::Fingerprint() {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over pointer and flags
  for (const CanvasGroup* g : gEnabled) {
    // Alpha enters only as above zero or not, so a fade from 0.8 to 0.3 keeps the hash, while
    // reaching 0 changes it.
    const auto bits = reinterpret_cast<std::uintptr_t>(g) ^ (g->alpha > 0 ? 1u : 0u) ^
                      (g->blocksRaycasts ? 2u : 0u) ^ (g->ignoreParentGroups ? 4u : 0u) ^
                      (g->interactable ? 8u : 0u);
    h = (h ^ static_cast<std::uint64_t>(bits)) * 1099511628211ull;
  }
  return h;
}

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
    // Controls ask this every frame: no list is built.
    t->gameObject()->ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
      if (!g.IsEnabled()) return;
      // Each alpha is clamped before it multiplies: 0.5 under a parent of 0.5 gives 0.25, and a
      // stray 3 counts as 1.
      s.alpha *= Mathf::Clamp01(g.alpha);
      s.interactable = s.interactable && g.interactable;
      s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
      // The object's other groups still apply; only the step to the parent is skipped.
      stop = stop || g.ignoreParentGroups;
    });
    if (stop) break;
  }
  return s;
}

}  // namespace spire
