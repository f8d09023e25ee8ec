#pragma once
// The mobile-services runtime: the platform layer that hosts the ad mediation facade
// (AdMediation) and the game-services facade (GameServices). It is initialised once per
// process; Initialize again does nothing. The desktop form installs the desktop game services
// when none is installed and leaves the ad facade to whoever installed it (the game's main,
// or a test). Main thread only.

namespace spire {

class AdMediation;
class GameServices;

class MobileServices {
 public:
  static bool IsInitialized();
  static void Initialize();
  static AdMediation* Ads();      // AdMediation::Current()
  static GameServices* Games();   // GameServices::Current()
  static void ResetForTesting();  // forgets the initialisation (the facades stay)
};

}  // namespace spire
