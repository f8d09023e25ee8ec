#pragma once
// UIAchievementItem: one row of the achievements list: what to do ("Achievement_<type>" with the
// target), progress "done/target" with a bar, the reward and a claim button ("Doing" while in
// progress). A claim is stored at once and paid 0.6 s later, when the flying coin or ticket
// icon has left the row; then the list is rebuilt. A claim is paid exactly once: a second tap
// finds it claimed, and a row closed before the payout pays on the way out.

#include "data/CTblAchievements.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <optional>
#include <vector>

namespace spire {
class Text;
class Image;
class Slider;
class Button;
class Sprite;
}  // namespace spire

class UIAchievementItem : public spire::Component {
 public:
  static constexpr float kPayDelay = 0.6f;  // seconds from the claim to the payout

  spire::Ref<spire::Text> nameText, rewardAmountText, progressText;
  spire::Ref<spire::Image> achievementTypeImage, rewardTypeImage;
  spire::Ref<spire::Slider> progressSlider;
  spire::Ref<spire::Button> claimButton;
  std::vector<std::shared_ptr<spire::Sprite>> itemSpriteList;         // by EItemType
  std::vector<std::shared_ptr<spire::Sprite>> achievementSpriteList;  // by EAchievementType
  std::shared_ptr<spire::Sprite> completedSprite;                     // background when claimable
  spire::Ref<spire::Text> coinText, ticketText;                       // where flying icons go
  spire::Ref<spire::GameObject> flyCoin, flyTicket;                   // inactive icon templates
  std::optional<SAchievement> achievement;

  void InitItem(const SAchievement& _achievement);
  void OnClick_Claim();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void OnDisable() override;

 private:
  spire::Sequence Reward();
  void LaunchIcon();
  void Pay();
  bool payPending_ = false;
};
