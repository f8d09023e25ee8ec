#include "scenes/SceneGame.h"

#include "data/CTblString.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "platform/Application.h"
#include "platform/services/GameServices.h"
#include "platform/services/MobileServices.h"
#include "run/SoundManager.h"
#include "services/AdUtils.h"
#include "services/ChannelSDK.h"

using namespace spire;

// At scene load, so that reading them is not part of the first frame: the string table (which
// the home scene loads when a run starts from the menus, and the screens' texts otherwise on
// first use) and the sound facade, with it the music, when a run starts without the menus.
void SceneGame::Awake() {
  Brenvik::Core::CTblString::Instance().Load();
  SoundManager::Instance();
}

void SceneGame::Start() {
  if (!MobileServices::IsInitialized()) MobileServices::Initialize();
  AdUtils::HideBannerAd();
  ChannelSDK::UserAgreed();
  ChannelSDK::Login();
  // The runtime may have been initialised only now: listen if OnEnable found no facade.
  if (!succeededId_) OnEnable();
}

void SceneGame::OnEnable() {
  GameServices* games = GameServices::Current();
  if (!games || succeededId_) return;
  succeededId_ = games->userLoginSucceeded.Add([this] { OnUserLoginSucceeded(); });
  failedId_ = games->userLoginFailed.Add([this] { OnUserLoginFailed(); });
}

void SceneGame::OnDisable() {
  if (GameServices* games = GameServices::Current()) {
    games->userLoginSucceeded.Remove(succeededId_);
    games->userLoginFailed.Remove(failedId_);
  }
  succeededId_ = failedId_ = 0;
}

void SceneGame::Update() {
  if (Application::Platform() == RuntimePlatform::Android && Input::GetKeyDown(KeyCode::Escape))
    Application::Quit();
}

void SceneGame::OnUserLoginSucceeded() {
  Log::Info("User logged in successfully.");
  if (GameServices* games = GameServices::Current())
    games->LoadLocalUserScore(kLeaderboardClimbHeight,
                              [this](const std::string& name, std::optional<std::int64_t> score) {
                                OnLocalUserScoreLoaded(name, score);
                              });
}

void SceneGame::OnUserLoginFailed() { Log::Info("User login failed."); }

void SceneGame::OnLocalUserScoreLoaded(const std::string& leaderboardName,
                                       std::optional<std::int64_t> score) {
  if (!score)
    Log::Info("You don't have any score reported to leaderboard {}", leaderboardName);
  else
    Log::Info("Your score is: {}", *score);
}
