#pragma once
// The ways out of a run that several screens share: a fresh attempt at the same run, the home
// scene, and the leaderboard. Each is one call here so that the screens stay unaware of how the
// scene changes (through the loading overlay).

namespace RunExits {

// A fresh scene visit for the same mode and level (loading the progress would otherwise pick
// the next unplayed level).
void TryAgain();
// The home scene.
void Home();
// The best-height leaderboard: opened when the game services are signed in; the first press
// before that signs in and opens nothing (Leaderboard::OpenOrSignIn).
void OpenLeaderboard();

}  // namespace RunExits
