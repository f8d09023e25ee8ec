/*
 * Runs a climb from building the tower to its win, loss or revive. BuildGame resets the run and
 * starts a build sequence, StartGame swaps the screens and sets the hero moving, and OnGameReady
 * unlocks control and starts the ocean's speed-up. While the countdown is on, Update spends life
 * and raises the water. OnGameOver and OnGameWin both return early once gameOver is set, so the
 * first of them shuts out the other until the flag is cleared, as ReviveGame does. The hero can be
 * absent between DestroyHero and CreateHero, so code that uses it checks first.
 */
#include "run/GameManager.h"

#include "camera/CameraFollower.h"
#include "data/GameData.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "input/InputManager.h"
#include "run/FailArea.h"
#include "run/Floors.h"
#include "run/SoundManager.h"
#include "services/AdUtils.h"
#include "services/Analytics.h"
#include "services/Haptics.h"
#include "ui/ingame/UIGame.h"
#include "ui/ingame/UIGameOver.h"
#include "ui/ingame/UIGamePlay.h"
#include "ui/ingame/UIGameWin.h"
#include "ui/ingame/UILoadLevel.h"
#include "ui/meta/UILuckySpin.h"

#include <cmath>

using namespace spire;
using Tolmar::ThirdPersonSystem::InputManager;

namespace {
constexpr float kOceanCeiling = 480;  // the ocean never rises above this height
}

void GameManager::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("roofFloor", roofFloor);
  v.Field("firstFloor", firstFloor);
  v.Field("floorMaterials", floorMaterials);
  v.Field("listCharacters", listCharacters);
  v.Field("failArea", failArea);
  v.Field("containFloor", containFloor);
  v.Field("containCamera", containCamera);
  v.Field("tutorialFloor", tutorialFloor);
  v.Field("pointHeroStart", pointHeroStart);
  v.Field("gameWinEffect", gameWinEffect);
  v.Field("ocean", ocean);
  v.Field("oceanSpeed", oceanSpeed);
  v.Field("addLifeByAds", addLifeByAds);
  v.Field("intervalTime", intervalTime);
}

void GameManager::Register() {
  TypeRegistry::Register<GameManager, Component>("GameManager")
      .Method("BuildGame", &GameManager::BuildGame)
      .Method("StartGame", &GameManager::StartGame)
      .Method("ReviveGame", &GameManager::ReviveGame)
      .Method("PauseGame", &GameManager::PauseGame)
      .Method("ResumeGame", &GameManager::ResumeGame)
      .Method("ChangeCharacter", &GameManager::ChangeCharacter);
}

// The floor templates are read at scene load (kept in the resource cache for the process), so
// that the first frame, which builds the tower, does not parse them.
void GameManager::Awake() { Resources::LoadAllPrefabs("Prefabs/MoutainFloors"); }

void GameManager::Start() {
  // Update raises the water during a run, so its placed position is kept for ResetSceneForRun to
  // restore.
  if (GameObject* water = ocean.Get()) oceanStart_ = water->transform()->Position();
  moutainFloors.clear();
  for (GameObject* floor : Resources::LoadAllPrefabs("Prefabs/MoutainFloors"))
    moutainFloors.emplace_back(floor);
  GameData& data = GameData::Instance();
  data.Load();
  // Applied after Load, so the request has the last word over the stored mode and level. It is
  // used once, and a level of 0 or less keeps the stored one.
  if (requestedRun_) {
    data.gameMode = requestedRun_->first;
    if (requestedRun_->second > 0) data.levelSelected = requestedRun_->second;
    requestedRun_.reset();
  }
  BuildGame();
}

// Only stores the wish; Start reads it, so a tower already built is unaffected.
void GameManager::RequestRun(EGameMode mode, int level) { requestedRun_ = std::make_pair(mode, level); }

void GameManager::Update() {
  if (!gameOver && countDown) {
    life -= Time::DeltaTime();
    // Life is set to exactly 0 so that no negative value is left for later readers. The return
    // skips the water and HandleMoveItem for this one frame.
    if (life < 0) {
      life = 0;
      OnGameOver(false, EGameOverReason::Overtime);
      return;
    }
    if (GameObject* water = ocean.Get()) {
      Vector3 p = water->transform()->Position();
      if (p.y < kOceanCeiling) {
        // Scaled by frame time: with oceanSpeed 1 and an addition of 0.05, the water rises 1.05
        // units a second at any frame rate.
        p.y += (oceanSpeed + oceanSpeedAdd) * Time::DeltaTime();
        water->transform()->SetPosition(p);
      }
    }
  }
  HandleMoveItem();  // in every state: a lift finishes even after a game over
}

CameraFollower* GameManager::Follower() const {
  return containCamera ? containCamera->GetComponent<CameraFollower>() : nullptr;
}

void GameManager::BuildGame() {
  GameData& data = GameData::Instance();
  data.playTimes += 1;
  if (auto* cover = UILoadLevel::Instance()) cover->Show();
  if (auto* screen = UIGame::Instance()) screen->Show();
  rewardTicket = 0;
  rewardLife = 0;
  rewardCoin = 0;
  // Set before the build starts, so that Update spends no life and neither OnGameOver nor
  // OnGameWin acts on a run that has not begun.
  gameOver = true;
  reviveAmount = 0;
  life = static_cast<float>(data.maxLife);
  indexMat = Random::Range(0, static_cast<int>(floorMaterials.size()));
  countDown = false;
  ResetSceneForRun();
  // A build asked for while another runs replaces it: the new one clears whatever the old one
  // has stacked so far, so two towers never stand side by side.
  buildSequence_.Stop();
  oceanSequence_.Stop();
  if (data.gameMode != EGameMode::Infinite)
    buildSequence_ = StartSequence(BuildGame_Levels(data.levelSelected));
  else
    buildSequence_ = StartSequence(BuildGame_Infinite());
}

void GameManager::ResetSceneForRun() {
  // Left where the last run put it, the sea would cover the new hero's start and end the run
  // before it began.
  if (GameObject* water = ocean.Get(); water && oceanStart_) water->transform()->SetPosition(*oceanStart_);
  oceanSpeedAdd = 0;
  // The ocean's sweep refills hitColliders at each contact, while switchedOff_ gathers across
  // sweeps, so pieces switched off before an earlier revive are covered too.
  for (auto& ref : switchedOff_) {
    if (Collider* c = ref.Get()) c->SetEnabled(true);
  }
  switchedOff_.clear();
  hitColliders.clear();
  lastJumpPosition = Vector3::Zero();
  typeHold = ETypeHold::Ladder;
}

void GameManager::StartGame() {
  // ReplaceWaitingHero creates the hero turned by 180 degrees; this turns it round for the climb.
  if (GameObject* hero = myHeroNow.Get()) hero->transform()->SetLocalRotation(Quaternion::Identity());
  if (CameraFollower* f = Follower()) f->OnGameStart();
  if (InputManager* input = inputManager.Get()) input->Move({0, 1});
  if (auto* screen = UIGame::Instance()) screen->Hide();
  if (auto* hud = UIGamePlay::Instance()) {
    hud->Show();
    hud->OnStartGame(totalHeight);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM();
}

void GameManager::OnGameReady() {
  lockControll = false;
  if (InputManager* input = inputManager.Get()) {
    input->Move({0, 1});
    input->jumpButton().SetButtonState(true, false, false);
  }
  StartSequence(LongPressJumpButton());
  oceanSequence_.Stop();
  oceanSequence_ = StartSequence(AddOceanSpeed());
  // The trigger is placed 20 physics steps later, 0.4 seconds at a step of 0.02, from wherever the
  // hero is by then.
  InvokeLater(20 * Time::FixedDeltaTime(), [this] { UpdateFailAreaHeight(); });
}

// Repeats the press over three physics steps. The input is looked up afresh each time because the
// hero may be replaced in between.
Sequence GameManager::LongPressJumpButton() {
  for (int i = 0; i < 3; ++i) {
    if (InputManager* input = inputManager.Get()) input->jumpButton().SetButtonState(true, false, false);
    co_await NextPhysicsStep();
  }
}

Sequence GameManager::AddOceanSpeed() {
  oceanSpeedAdd = 0;
  // Adds 0.01 every five seconds, so the addition is about 0.12 after a minute and takes over
  // eight minutes to reach its limit.
  while (oceanSpeedAdd < 1.0f) {
    co_await Wait(5);
    oceanSpeedAdd += 0.01f;
  }
}

void GameManager::UpdateFailAreaHeight() {
  if (FailArea* area = failArea.Get(); area && myHeroNow)
    area->UpdateHeight(myHeroNow->transform()->Position());
}

void GameManager::OnClimb() {
  if (!myHeroNow) return;
  lastJumpPosition = myHeroNow->transform()->Position();
  typeHold = ETypeHold::Climb;
  // The first ledge of a hero does not move the fall trigger.
  if (startClimb) {
    if (FailArea* area = failArea.Get()) area->UpdateHeight(lastJumpPosition);
  } else {
    // From here on ReplaceWaitingHero refuses to swap the hero; CreateHero clears the flag.
    startClimb = true;
  }
}

// Unlike OnClimb, this moves the fall trigger on the first hold too, and it leaves startClimb
// alone.
void GameManager::OnClimbLadder() {
  if (!myHeroNow) return;
  lastJumpPosition = myHeroNow->transform()->Position();
  typeHold = ETypeHold::Ladder;
  if (FailArea* area = failArea.Get()) area->UpdateHeight(lastJumpPosition);
}

void GameManager::OnGameOver(bool /*isKinematic*/, EGameOverReason reason) {
  if (gameOver) return;  // the first reason wins
  ReportLevelEnd();
  // Stops further speed-up but keeps oceanSpeedAdd, so after a revive the water rises at the speed
  // it had reached.
  oceanSequence_.Stop();
  if (SoundManager* sound = SoundManager::Instance()) sound->PauseBGM();
  if (CameraFollower* f = Follower()) f->LockFollower();
  if (InputManager* input = inputManager.Get()) input->Move({0, 0});
  gameOverReason = reason;
  countDown = false;
  lockControll = true;
  gameOver = true;
  Log::Info("game over: {}", ToString(reason));
  Haptics::Buzz();
  if (auto* hud = UIGamePlay::Instance()) hud->Hide();
  if (auto* screen = UIGameOver::Instance()) screen->Show();
}

void GameManager::ReviveGame() {
  Log::Info("ReviveGame");
  if (auto* hud = UIGamePlay::Instance()) hud->Show();
  reviveAmount += 1;
  if (FailArea* area = failArea.Get()) area->ResetPoint();
  // Makes the pieces from the ocean's last sweep solid again before a hero is placed among them.
  SetCollider(true);

  // The highest floor whose base is not above the last hold; floor 1 when the hold is lower.
  Transform* container = containFloor ? containFloor->transform() : nullptr;
  Floors* floor = nullptr;
  // Child 0 is not considered, and the search stops at the first piece above the hold, so the
  // children must be ordered from the bottom up. With children 1 to 3 based at 0, 10 and 20 and a
  // last hold at 14, the piece at 10 is chosen.
  if (container && container->ChildCount() > 1) {
    floor = container->GetChild(1)->gameObject()->GetComponent<Floors>();
    for (int i = 2; i < container->ChildCount(); ++i) {
      Transform* piece = container->GetChild(i);
      if (piece->Position().y > lastJumpPosition.y) break;
      if (Floors* f = piece->gameObject()->GetComponent<Floors>()) floor = f;
    }
  }
  Transform* point = floor ? floor->GetRevivePoint() : nullptr;
  if (!point) {
    Log::Error("ReviveGame: no floor with a revive point; the hero cannot be put back");
    return;
  }

  // Distance kept from the revive point: a capsule radius of 0.3 gives 0.35. It is read from the
  // old hero, so this has to come before DestroyHero.
  float r = 0.05f;
  if (myHeroNow) {
    if (auto* capsule = myHeroNow->GetComponent<CapsuleCollider>()) r += capsule->Radius();
  }
  Vector3 p = point->Position();
  // Drops the fraction of the yaw and wraps it, so that -90 becomes 270 and matches a case below.
  int a = (static_cast<int>(point->EulerAngles().y) + 360) % 360;
  Vector3 pos(p.x, p.y - 1, p.z);
  // Shifts the hero by r along one axis, chosen by the point's yaw: at 90 with r 0.35, an x of 2
  // becomes 1.65. A yaw of 0 is handled by the default.
  switch (a) {
    case 90:
      pos.x -= r;
      break;
    case 180:
      pos.z += r;
      break;
    case 270:
      pos.x += r;
      break;
    default:
      pos.z -= r;
      break;
  }
  Vector3 e = point->EulerAngles();
  Log::Info("RevivePosition:({:.2f}, {:.2f}, {:.2f}),({:.2f}, {:.2f}, {:.2f})", pos.x, pos.y, pos.z, e.x, e.y,
            e.z);

  DestroyHero();
  StartSequence(CreateHero(pos, point->Rotation()));
  if (GameObject* water = ocean.Get()) {
    Vector3 w = water->transform()->Position();
    // Puts the water 5 below the new hero whether it stood higher or lower, so a hero placed at 40
    // gets water at 35. Otherwise a revive after drowning could start under water.
    water->transform()->SetPosition({w.x, pos.y - 5, w.z});
  }
  if (InputManager* input = inputManager.Get()) input->Move({0, 0});
  lockControll = false;
  gameOver = false;
  // Adds to what is left: 12 seconds become 42, and a run lost by overtime resumes with 30.
  life += 30;
  countDown = true;
  if (CameraFollower* f = Follower()) {
    f->UnlockFollower();
    f->CameraIdle();
  }
}

void GameManager::OnGameWin(float delayTime) {
  addLifeByAds = 0;
  if (gameOver) return;
  ReportLevelEnd();
  AdUtils::ShowBannerAd();
  AdUtils::LoadInterstitialAd();
  oceanSequence_.Stop();
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PauseBGM();
    sound->PlayAudio("Win", Vector3());
  }
  gameOver = true;
  if (GameObject* effect = gameWinEffect.Get(); effect && myHeroNow) {
    Instantiate(effect, myHeroNow->transform()->Position() + Vector3(0, 3, -1), Quaternion::Identity());
  }
  GameData& data = GameData::Instance();
  data.SetHeight(totalHeight);
  data.UpdateLevelCompleted();
  if (auto* hud = UIGamePlay::Instance()) hud->Hide();
  // Rated after gameOver has stopped the countdown, so the delay before the win screen costs no
  // stars. The star count is also the life reward.
  rewardLife = ClacStarRating();
  Log::Info("won with {} stars", rewardLife);
  InvokeLater(delayTime, [this] { ShowUIGameWin(); });
}

void GameManager::ReportLevelEnd() {
  if (Analytics* analytics = Analytics::Instance())
    analytics->EventLevelEnd(std::to_string(GameData::Instance().levelSelected));
}

int GameManager::ClacStarRating() const {
  // The share of life left decides: 45 of 60 is 0.75 and earns three stars, 15 of 60 is 0.25 and
  // earns two, 9 of 60 is 0.15 and earns one. A totalLife of 0 also earns one.
  float q = totalLife > 0 ? life / totalLife : 0;
  if (q >= 0.5f) return 3;
  if (q >= 0.2f) return 2;
  return 1;
}

void GameManager::ShowUIGameWin() {
  if (auto* screen = UIGameWin::Instance()) screen->Show();
  if (auto* spin = UILuckySpin::Instance()) spin->Show();
}

void GameManager::SetCollider(bool setValue) {
  const int ground = Layer::NameToLayer("Ground");
  const int character = Layer::NameToLayer("Character");
  for (auto& ref : hitColliders) {
    Collider* c = ref.Get();
    // A collider destroyed since it was collected leaves an empty reference.
    if (!c) continue;
    int layer = c->gameObject()->Layer();
    if (layer == ground || layer == character) continue;
    // Only colliders still on are remembered, so ResetSceneForRun does not switch on one that was
    // already off, and a second switch-off in a row adds no duplicates.
    if (!setValue && c->IsEnabled()) switchedOff_.emplace_back(c);
    c->SetEnabled(setValue);
  }
}

float GameManager::GetCurrentHeight() const {
  return myHeroNow ? myHeroNow->transform()->Position().y : 0.0f;
}

// Pausing changes only the time scale; gameOver, countDown and lockControll keep their values, so
// resuming needs nothing else restored.
void GameManager::PauseGame() { Time::SetTimeScale(0); }
void GameManager::ResumeGame() { Time::SetTimeScale(1); }

Sequence GameManager::CreateHero(Vector3 pos, Quaternion rot) {
  // A hero already present is kept, whatever the arguments; the steps after this block still
  // refresh its input, clear startClimb and reset the fall trigger.
  if (!myHeroNow) {
    // The hero chosen in the shop; a stored index past the list (a hero removed) falls back to 0.
    GameData& data = GameData::Instance();
    if (data.HeroSelected < 0 || data.HeroSelected >= static_cast<int>(listCharacters.size()))
      data.HeroSelected = 0;
    GameObject* original = listCharacters.empty() ? nullptr : listCharacters[data.HeroSelected].Get();
    if (!original) {
      Log::Error("GameManager: no hero template in listCharacters");
    } else {
      GameObject* hero = Instantiate(original, pos, rot);
      myHeroNow = hero;
      // Smooths the drawn motion between physics steps when frames and steps do not line up.
      if (auto* body = hero->GetComponent<Rigidbody>())
        body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    }
  }
  // Each hero carries its own InputManager, so the reference has to be renewed with the hero and
  // is empty without one.
  inputManager = myHeroNow ? myHeroNow->GetComponent<InputManager>() : nullptr;
  startClimb = false;
  if (FailArea* area = failArea.Get()) area->ResetPoint();
  co_await Wait(intervalTime);
}

void GameManager::DestroyHero() {
  if (GameObject* hero = myHeroNow.Get()) spire::Destroy(hero);
  // Cleared here rather than left to the destruction, so that a CreateHero right after finds the
  // slot empty and makes a new hero.
  myHeroNow = nullptr;
}

void GameManager::ReplaceWaitingHero() {
  // The swap is allowed only before the hero's first ledge, with the run not over and no build
  // under way.
  if (startClimb || gameOver || IsBuilding()) return;
  DestroyHero();
  StartSequence(CreateHero(pointHeroStart, Quaternion::Euler(0, -180, 0)));
}

// Steps to the next hero and wraps round: with 4 templates, index 3 is followed by 0. Only the
// selection changes; the hero in the scene stays until it is destroyed and created anew.
void GameManager::ChangeCharacter() {
  GameData& data = GameData::Instance();
  data.HeroSelected += 1;
  if (data.HeroSelected >= static_cast<int>(listCharacters.size())) data.HeroSelected = 0;
}
