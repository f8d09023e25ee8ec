#pragma once
// UICountDown: a countdown overlay: `countDown`, ..., 2, 1, one a second of game time, then
// "GO!" (the key "CountDown_Go"), after which it hides itself. Nothing in a run opens it; it is
// there for modes that start on a count.

#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBaseV3.h"

#include <cstdint>

class UICountDown : public Brenvik::Core::UIBaseV3<UICountDown> {
 public:
  spire::Ref<spire::Text> countDownText;
  std::int32_t countDown = 3;  // the number counted down from

  static constexpr float kGoSeconds = 1;  // how long "GO!" stays before the overlay hides

  void OnShow() override;
  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 private:
  spire::Sequence Count();
  spire::SequenceHandle count_;
};
