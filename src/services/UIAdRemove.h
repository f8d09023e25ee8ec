#pragma once
// UIAdRemove: the offer to switch ads off for good for `ticketNeed` coins (10000). Shown over
// the screen that opened it (home, HUD, game over, win). Paying removes ads through the
// facade, takes the coins and saves the progress; too few coins show "NotEnoughCoinHelp".
// Once ads are removed the pay button does nothing.

#include "engine/ui/Text.h"
#include "ui/framework/UIBaseV3.h"
#include "ui/framework/UIMessage.h"

#include <any>
#include <cstdint>

class UIAdRemove : public Brenvik::Core::UIBaseV3<UIAdRemove> {
 public:
  spire::Ref<spire::Text> ticketText;  // shows the price
  std::int32_t ticketNeed = 10000;     // coins

  void OnClick_UseTicket();
  void OnClick_Later();
  void OnClick_Close();
  // A message-dialog listener: Confirm opens the prize wheel; otherwise back home (in Home).
  void OnMessageCallback(Brenvik::Core::UIMessageButton button, const std::any& param);

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;
};
