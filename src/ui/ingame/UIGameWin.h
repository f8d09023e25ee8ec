#pragma once
// UIGameWin: the result screen of a won level, opened with the prize wheel 3 s after the hero
// reaches the flag. On showing it reports the best height to the leaderboard and reveals the
// stars earned one at a time: the first 0.1 s after it opens, each further one 0.3 s later
// (game time); each star pops from 0.1 to 1.4 in 0.1 s and settles to 1.0 in 0.07 s (unscaled
// time), with the click sound, a shake of the main camera and a burst on the star that lasts
// 3 s. Next builds the following level in place, Try again the same one, Home shows the home
// screen over the game scene. Hiding it saves the progress.

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIBaseV3.h"

#include <functional>
#include <vector>

class UIGameWin : public Brenvik::Core::UIBaseV3<UIGameWin> {
 public:
  static constexpr float kFirstStarDelay = 0.1f;  // seconds from opening to the first star
  static constexpr float timePerShowStar = 0.3f;  // seconds between two stars
  static constexpr float kBurstSeconds = 3;       // lifetime of a star's burst

  // ---- template data
  std::vector<spire::Ref<spire::GameObject>> m_Stars;  // the star pictures, in display order
  spire::Ref<spire::GameObject> m_StarExplosion;       // burst created on each star
  spire::Ref<spire::Text> rewardCoinText, rewardFoodText, rewardTicketText, rewardLifeText;
  spire::Ref<spire::Button> claimButton, claimX2Button;
  spire::Ref<spire::GameObject> adRemoveButton;
  spire::Ref<spire::Text> levelText;  // "Level N"
  spire::Ref<spire::Text> bestText;   // the best height

  void OnShow() override;
  void OnHide() override;
  void ShowWinResult();
  void ShowStar(int count, std::function<void()> callback);
  void WaitAndDo(float delay, std::function<void()> callback);
  void doShowStar(int index);

  void OnClick_Next();
  void OnClick_TryAgain();  // the same level again, rebuilt in place
  void OnClick_Home();
  void OnClick_AdRemove();
  void OnClick_Claim();

  int StarsShown() const;  // stars active now (tests)

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 private:
  spire::Sequence WaitThenRun(float delay, std::function<void()> callback);
  void LeaveTo(bool rebuild);
};
