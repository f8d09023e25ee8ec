/*
 * Fills the result screen's texts, reveals the earned stars through a chain of timed callbacks and
 * carries out the buttons. OnShow ends in ShowWinResult, which takes the rating from GameManager
 * and hands it to ShowStar; there WaitAndDo runs the waits and doShowStar animates a star with two
 * tweens in a row. Next, Try again and Home leave through LeaveTo, which hides the screen before a
 * level is built. Changes to GameData are made before LeaveTo, so that the save on hiding and the
 * build both see them.
 */
#include "ui/ingame/UIGameWin.h"

#include "camera/ShakeCamera.h"
#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "run/GameManager.h"
#include "run/SoundManager.h"
#include "services/AdUtils.h"
#include "services/Leaderboard.h"
#include "services/UIAdRemove.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/meta/UIHome.h"
#include "ui/meta/UILuckySpin.h"

#include <algorithm>

using namespace spire;
using Brenvik::Core::CTblString;

namespace {
constexpr float kPopScale = 0.1f;  // a star starts this small
constexpr float kPopPeak = 1.4f;   // and overshoots to this
constexpr float kPopUpSeconds = 0.1f;
constexpr float kPopDownSeconds = 0.07f;
constexpr int kMaxStars = 3;
}  // namespace

void UIGameWin::OnShow() {
  if (adRemoveButton) adRemoveButton->SetActive(!AdUtils::IsAdRemoved());
  GameData& data = GameData::Instance();
  if (levelText) levelText->text = CTblString::Instance().GetValue("MyLevels", data.levelSelected);
  if (bestText)
    bestText->text =
        CTblString::Instance().GetValue("GameWin_BestHeight", Leaderboard::ScoreOfHeight(data.maxHeight));
  ShowWinResult();
}

void UIGameWin::OnHide() { GameData::Instance().Save(); }

// Without a GameManager the rating counts as 0, and ShowStar then just clears the stars. A rating
// above 3 is cut to 3, the number of steps the chain in ShowStar has.
void UIGameWin::ShowWinResult() {
  Leaderboard::ReportBestHeight(GameData::Instance().maxHeight);
  GameManager* gm = GameManager::Find();
  const int stars = gm ? gm->ClacStarRating() : 0;
  ShowStar(std::min(stars, kMaxStars), [] {});
}

// Hides the stars left from an earlier showing, then nests one wait inside the other, so a star
// cannot come before its predecessor. With count 3 they appear at 0.1, 0.4 and 0.7 s. The callback
// runs when the last star starts its pop, not when the pop ends, and does not run at all for a
// count below 1.
void UIGameWin::ShowStar(int count, std::function<void()> callback) {
  for (auto& star : m_Stars)
    if (star) star->SetActive(false);
  if (count < 1) return;
  // One chain of waits: 0.1 s to the first star, 0.3 s to each further one.
  WaitAndDo(kFirstStarDelay, [this, count, callback] {
    doShowStar(0);
    if (count == 1) {
      if (callback) callback();
      return;
    }
    WaitAndDo(timePerShowStar, [this, count, callback] {
      doShowStar(1);
      if (count == 2) {
        if (callback) callback();
        return;
      }
      WaitAndDo(timePerShowStar, [this, callback] {
        doShowStar(2);
        if (callback) callback();
      });
    });
  });
}

void UIGameWin::WaitAndDo(float delay, std::function<void()> callback) {
  StartSequence(WaitThenRun(delay, std::move(callback)));
}

// Both parameters are taken by value because the coroutine outlives the call that started it: its
// frame must own the callback until the wait is over.
Sequence UIGameWin::WaitThenRun(float delay, std::function<void()> callback) {
  co_await Wait(delay);
  if (callback) callback();
}

void UIGameWin::doShowStar(int index) {
  // A template with fewer stars, or an empty slot, skips just that star; the chain in ShowStar
  // goes on.
  if (index < 0 || index >= static_cast<int>(m_Stars.size()) || !m_Stars[index]) return;
  GameObject* star = m_Stars[index].Get();
  star->SetActive(true);
  Transform* t = star->transform();
  t->SetLocalScale({kPopScale, kPopScale, kPopScale});
  Ref<GameObject> starRef = star;
  Ref<GameObject> burst = m_StarExplosion;
  Tweens::Scale(t, kPopPeak, kPopUpSeconds)->SetUnscaled().OnComplete([t, starRef, burst] {
    // The star may be gone by the time a tween completes, so the reference is tested before the
    // raw transform pointer is used again.
    if (!starRef) return;
    SoundManager::Instance()->PlayClickSound();
    Tweens::Scale(t, 1.0f, kPopDownSeconds)->SetUnscaled().OnComplete([starRef, burst] {
      if (!starRef) return;
      if (Camera* camera = Camera::Main()) {
        auto* shake = camera->GetComponent<Brenvik::Core::ShakeCamera>();
        // The shake component is added the first time it is needed and found again for later
        // stars.
        if (!shake) shake = camera->gameObject()->AddComponent<Brenvik::Core::ShakeCamera>();
        shake->isShake = true;
      }
      if (burst) {
        GameObject* effect = Instantiate(burst.Get(), starRef->transform(), false);
        effect->SetActive(true);
        spire::Destroy(effect, kBurstSeconds);
      }
    });
  });
}

// Counts a star from the moment it is activated, so one still in its pop is included.
int UIGameWin::StarsShown() const {
  return static_cast<int>(std::count_if(m_Stars.begin(), m_Stars.end(),
                                        [](const Ref<GameObject>& s) { return s && s->ActiveSelf(); }));
}

// Also closes the prize wheel. With rebuild false it stops after the hiding, which lets Home put
// its own screen up without a new tower being built.
void UIGameWin::LeaveTo(bool rebuild) {
  PlayClick();
  Hide();
  if (auto* spin = UILuckySpin::Instance()) spin->HideImmediate();
  if (!rebuild) return;
  if (GameManager* gm = GameManager::Find()) gm->BuildGame();
}

void UIGameWin::OnClick_Next() {
  GameData& data = GameData::Instance();
  // Endless mode has no next level, so the number stays and the same mode is built again.
  if (data.gameMode != EGameMode::Infinite) data.levelSelected += 1;
  LeaveTo(true);
}

void UIGameWin::OnClick_TryAgain() { LeaveTo(true); }

void UIGameWin::OnClick_Home() {
  LeaveTo(false);
  if (UIHome* home = UIHome::Instance()) home->Show();
}

void UIGameWin::OnClick_AdRemove() {
  PlayClick();
  if (UIAdRemove* offer = UIAdRemove::Instance()) offer->Show();
}

void UIGameWin::OnClick_Claim() {
  if (claimButton) claimButton->interactable = false;
  if (claimX2Button) claimX2Button->interactable = false;
}

void UIGameWin::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_Stars", m_Stars);
  v.Field("m_StarExplosion", m_StarExplosion);
  v.Field("rewardCoinText", rewardCoinText);
  v.Field("rewardFoodText", rewardFoodText);
  v.Field("rewardTicketText", rewardTicketText);
  v.Field("rewardLifeText", rewardLifeText);
  v.Field("claimButton", claimButton);
  v.Field("claimX2Button", claimX2Button);
  v.Field("adRemoveButton", adRemoveButton);
  v.Field("levelText", levelText);
  v.Field("bestText", bestText);
}

void UIGameWin::Register() {
  RegisterScreen("UIGameWin")
      .Method("OnClick_Next", &UIGameWin::OnClick_Next)
      .Method("OnClick_TryAgain", &UIGameWin::OnClick_TryAgain)
      .Method("OnClick_Home", &UIGameWin::OnClick_Home)
      .Method("OnClick_AdRemove", &UIGameWin::OnClick_AdRemove)
      .Method("OnClick_Claim", &UIGameWin::OnClick_Claim);
}
