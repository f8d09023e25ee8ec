/*
 * Sends climbed heights to the game-services facade as whole-number scores and opens the
 * leaderboard screen. The static calls work without a scene object and use the fixed board id; the
 * component signs in from Awake and uses its own serialized id. Each path looks up the current
 * facade again, so a missing one turns the call into a no-op.
 */
#include "services/Leaderboard.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "platform/services/GameServices.h"
#include "services/ChannelSDK.h"

#include <cmath>
#include <limits>

using spire::GameServices;
namespace Log = spire::Log;

std::int64_t Leaderboard::ScoreOfHeight(float metres) {
  if (!std::isfinite(metres)) return 0;
  const double t = std::trunc(static_cast<double>(metres));
  // Casting a double outside the 64-bit range is undefined, so values from 9.2e18 up, just under
  // the limit of about 9.223e18, are pinned first. Ordinary heights pass through: 12.9 gives 12
  // and -3.7 gives -3.
  if (t >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (t <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(t);
}

void Leaderboard::ReportBestHeight(float metres) {
  if (GameServices* games = GameServices::Current())
    games->ReportScore(ScoreOfHeight(metres), kLeaderboardClimbHeight);
}

bool Leaderboard::OpenOrSignIn() {
  GameServices* games = GameServices::Current();
  if (!games) return false;
  if (!games->IsInitialized()) {
    games->Init();
    return false;
  }
  games->ShowLeaderboardUI(kLeaderboardClimbHeight);
  return true;
}

void Leaderboard::Awake() {
  Log::Debug("game services: debug log on");
  SignIn();
}

void Leaderboard::SignIn() {
  GameServices* games = GameServices::Current();
  if (games && !games->IsInitialized()) games->Init();
  // Read again after Init, so the flag is true only if sign-in has finished by now; a later finish
  // shows up here only when SignIn runs again.
  isLogged = games && games->IsInitialized();
  if (isLogged)
    Log::Info("Google Play authenticated");
  else
    Log::Info("Google Pla failed to authenticate");
}

void Leaderboard::ReportScore(std::int64_t score) {
  if (GameServices* games = GameServices::Current()) games->ReportScore(score, googlePlayLeaderboardID);
}

void Leaderboard::ShowLeaderboard() {
  if (GameServices* games = GameServices::Current()) games->ShowLeaderboardUI(googlePlayLeaderboardID);
}

void Leaderboard::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("googlePlayLeaderboardID", googlePlayLeaderboardID);
  v.Field("gameCenterLeaderboardID", gameCenterLeaderboardID);
  v.Field("leaderboardIdToUse", leaderboardIdToUse);
  v.Field("isLogged", isLogged);
}

void Leaderboard::Register() {
  spire::TypeRegistry::Register<Leaderboard, spire::Component>("Leaderboard")
      .Method("SignIn", &Leaderboard::SignIn)
      .Method("ShowLeaderboard", &Leaderboard::ShowLeaderboard);
}
