#pragma once
// The flag's trigger: it wins the run.

#include "engine/core/Component.h"

class WinArea : public spire::Component {
 public:
  void OnTriggerEnter(spire::Collider* other) override;
  static void Register();
};
