#pragma once
// SceneGame: the game scene's own controller (the run belongs to the run controller). At scene
// load: the sound facade. On its first frame: the mobile-services runtime, no banner during a run, the
// channel hooks. While enabled it listens to the game-services login events and logs the local user's best
// score. On Android the back key quits at once.

#include "engine/core/Component.h"

#include <cstdint>
#include <optional>
#include <string>

class SceneGame : public spire::Component {
 public:
  void OnUserLoginSucceeded();
  void OnUserLoginFailed();
  void OnLocalUserScoreLoaded(const std::string& leaderboardName, std::optional<std::int64_t> score);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int succeededId_ = 0, failedId_ = 0;
};
