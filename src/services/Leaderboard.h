#pragma once
// Leaderboard: the game's side of the leaderboard of best heights ("Leadboard_ClimbHeight").
//
//   Leaderboard::ReportBestHeight(m)   the win screen: m metres, truncated toward zero, sent to
//                                      the board; the answer is not awaited, failures ignored
//   Leaderboard::OpenOrSignIn()        the HUD's leaderboard button: when the game services are
//                                      initialised it opens their leaderboard screen for the
//                                      board and answers true; otherwise it starts the sign-in
//                                      and opens nothing (a later press opens the board)
//
// Both do nothing without an installed game-services facade. The component itself (a scene
// singleton) signs in when it is created and offers SignIn, ReportScore and ShowLeaderboard on
// its own board id; nothing in the game calls those, it acts only in a scene that carries it.

#include "ui/framework/SingletonMono.h"

#include <cstdint>
#include <string>

class Leaderboard : public Brenvik::Core::SingletonMono<Leaderboard> {
 public:
  std::string googlePlayLeaderboardID = "Leadboard_ClimbHeight";  // the board on Android
  std::string gameCenterLeaderboardID;                            // the other mobile platform (not used)
  std::string leaderboardIdToUse;                                 // not used
  bool isLogged = false;                                          // the local user is signed in

  static std::int64_t ScoreOfHeight(float metres);  // truncated toward zero
  static void ReportBestHeight(float metres);
  static bool OpenOrSignIn();

  void SignIn();
  void ReportScore(std::int64_t score);
  void ShowLeaderboard();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
};
