#pragma once
// The ground under the tower; it only listens.

#include "engine/core/Component.h"

class Ground : public spire::Component {
 public:
  void OnCollisionEnter(const spire::Collision& collision) override;
  static void Register();
};
