#pragma once
// SceneLoading: the one way to change scenes after the splash. Both calls hand the work to the
// loading overlay (UILoading), which covers the old scene, loads the next one in the background
// and uncovers the new one.
//
//   SceneLoading::LoadScene("Game");   // remembers the name in nextScene
//   SceneLoading::ReloadScene();       // the active scene again (nextScene is left alone)
//
// Only one change is expected at a time; a second request while one runs starts a second
// overlay.

#include <string>

class UILoading;

class SceneLoading {
 public:
  static inline std::string nextScene = "Home";  // the scene most recently asked for

  static UILoading* LoadScene(const std::string& _nextScene);
  static UILoading* ReloadScene();
};
