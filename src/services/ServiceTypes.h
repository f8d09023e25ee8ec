#pragma once
// Registration of the platform-service components (analytics, remove-ads offer, house ads), and
// the desktop ad facade's set-up.

#include <string>

void RegisterServiceTypes();

// Installs the desktop ad facade with the behaviour `profile` names ("ready", "slow", "none"),
// drawing its ads with the house-ad overlay. False (nothing installed) for another name.
bool InstallDesktopAds(const std::string& profile);

// Installs the game's drawing of the web view (pages laid out by litehtml, drawn on an overlay).
void InstallDesktopWebView();
// Installs the desktop game services (stored local leaderboards, offline sign-in) drawing their
// leaderboard with the game's own screen, UILeaderboard.
void InstallDesktopGameServices();
