#pragma once
// Group settings for an element and everything below it: alpha multiplies the drawn colours;
// interactable off makes the controls below non-interactable; blocksRaycasts off lets the
// pointer pass through. An element whose group alpha is 0 does not catch the pointer either.
// ignoreParentGroups stops the groups above from applying.

#include "engine/core/Component.h"

#include <cstdint>

namespace spire {

class CanvasGroup final : public Component {
 public:
  float alpha = 1;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void VisitFields(FieldVisitor& v) override;

  // A fingerprint of the enabled groups (of every world) and of what they mean for the pointer
  // and the controls: alpha above 0, blocksRaycasts, interactable, ignoreParentGroups. Those
  // fields are written directly by code and clips, so the event system and the controls compare
  // this each frame instead of walking their trees.
  static std::uint64_t Fingerprint();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The combined effect of the groups above `object` (and on it).
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState ComputeGroupState(const GameObject& object);

}  // namespace spire
