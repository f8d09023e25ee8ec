#pragma once
// Scenes by name and build index. The build list is the JSON array in
// "Scenes/BuildSettings.json"; a scene is "Scenes/<Name>.json" ({"objects": [...]}).
// A switch happens at the end of the frame in which it was asked for; objects marked with
// DontDestroyOnLoad are kept.

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace spire {

class World;

// Progress of a background scene load, polled once a frame.
class AsyncOperation {
 public:
  float Progress() const { return done_ ? 1.0f : progress_; }  // 0..1
  bool IsDone() const { return done_; }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}
  ~SceneManager();

  static const std::vector<std::string>& BuildList();
  static int BuildIndexOf(std::string_view name);  // -1 when the scene is not in the list

  bool LoadScene(std::string_view name);  // at the end of this frame; false for unknown scenes
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);  // null when unknown
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  bool LoadSceneNow(std::string_view name);  // at once (hosts and tests)

  const std::string& ActiveSceneName() const { return activeName_; }
  int ActiveSceneIndex() const { return BuildIndexOf(activeName_); }
  int ActiveSceneHandle() const { return activeHandle_; }
  bool IsLoading() const { return pending_.has_value(); }

  void ProcessPending();  // called by the world at the end of the frame

 private:
  struct Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
    std::future<std::optional<nlohmann::json>> document;
    int startFrame = 0;
  };
  bool Switch(const std::string& name, const std::optional<nlohmann::json>& doc);

  World& world_;
  std::string activeName_;
  int activeHandle_ = 0;
  int nextHandle_ = 1;
  std::optional<Pending> pending_;
};

}  // namespace spire
