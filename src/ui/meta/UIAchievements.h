#pragma once
// UIAchievements: the achievements the player can still claim, one UIAchievementItem row each,
// in table order. Claimed ones are gone; a follow-up (ParentID) is listed once its parent has
// been claimed. Coins and tickets are shown and refreshed every 0.5 s. Opened from the home
// screen's achievements button.

#include "engine/core/GameObject.h"
#include "ui/framework/UIBaseV3.h"

namespace spire {
class Text;
}
namespace Brenvik::Core {
class UIScrollViewEx;
}

class UIAchievements : public Brenvik::Core::UIBaseV3<UIAchievements> {
 public:
  static constexpr float kRefreshSeconds = 0.5f;

  spire::Ref<Brenvik::Core::UIScrollViewEx> scrollView;
  spire::Ref<spire::Text> coinText;
  spire::Ref<spire::Text> ticketText;

  void OnShow() override;
  void RefreshUI();
  void OnClick_Close();
  void OnClick_Claim();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;

 private:
  spire::Sequence Refresh();
  void ShowBalance();
};
