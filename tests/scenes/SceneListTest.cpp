// The shipped scene list (build indices) holds the game's scenes only; the test scenes load by
// name without a place in it.

#include "ScenarioHarness.h"

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace spire;
using spire::testing::ScenarioHarness;

namespace {

TEST(SceneList, ShipsTheGameScenesInTheirPlaces) {
  ScenarioHarness h;
  EXPECT_EQ(SceneManager::BuildList(), (std::vector<std::string>{"Splash", "Home", "Game", "Game_Tutorial"}));
  EXPECT_EQ(SceneManager::BuildIndexOf("Home"), 1);  // the splash scene loads index 1
}

TEST(SceneList, TestScenesLoadByNameWithoutABuildIndex) {
  std::vector<std::string> names;
  {
    ScenarioHarness probe;  // sets the resource root
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(Resources::Root()) / "Scenes")) {
      std::string name = entry.path().stem().string();
      if (entry.path().extension() == ".json" && name != "BuildSettings" &&
          SceneManager::BuildIndexOf(name) < 0)
        names.push_back(name);
    }
  }
  for (const char* name : {"Demo", "HeroTest", "HangFreeTest"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is in the build list";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ScenarioHarness h;
    ASSERT_TRUE(h.LoadScene(name));
    EXPECT_EQ(h.world().Scenes().ActiveSceneName(), name);
    EXPECT_EQ(h.world().Scenes().ActiveSceneIndex(), -1);
  }
}

}  // namespace
