/*
 * Switches scenes in two stages: LoadScene and LoadSceneAsync record a request in pending_, and
 * ProcessPending carries it out at the end of a frame. The asynchronous form also has a worker
 * read and parse the file, and returns an operation to poll. Once a document is read, Switch
 * clears the old scene's objects, then builds, marks and activates the new ones. There is one
 * pending slot, so a later request replaces an earlier one.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <fstream>
#include <sstream>

namespace spire {
namespace {

// A file that cannot be opened and one that is not valid JSON both give none. The parse is told
// not to throw and returns a discarded value instead.
std::optional<nlohmann::json> ReadSceneFile(const std::string& full) {
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

}  // namespace

SceneManager::~SceneManager() {
  if (pending_ && pending_->document.valid()) pending_->document.wait();
}

// The list is shared by all managers and read again only when the assets root changes. Entries
// that are not strings take no index: ["A", 5, "B"] puts B at 1.
const std::vector<std::string>& SceneManager::BuildList() {
  static std::vector<std::string> list;
  static std::string loadedFrom;
  if (loadedFrom != Resources::Root()) {
    loadedFrom = Resources::Root();
    list.clear();
    if (auto text = Resources::ReadBytes("Scenes/BuildSettings", {".json"})) {
      auto doc = nlohmann::json::parse(*text, nullptr, false);
      if (doc.is_array()) {
        for (const auto& e : doc)
          if (e.is_string()) list.push_back(e.get<std::string>());
      } else {
        Log::Error("scenes: Scenes/BuildSettings.json must be an array of scene names");
      }
    }
  }
  return list;
}

int SceneManager::BuildIndexOf(std::string_view name) {
  const auto& list = BuildList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i);
  return -1;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (Resources::Resolve("Scenes/" + std::string(name), {".json"}).empty()) {
    Log::Error("scenes: no scene named \"{}\"", name);
    return false;
  }
  // The document future stays empty, which tells ProcessPending to read the file itself. Broken
  // JSON therefore shows up only there, after this call has returned true.
  Pending p;
  p.name = std::string(name);
  p.operation = std::make_shared<AsyncOperation>();
  pending_ = std::move(p);
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  const auto& list = BuildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::Error("scenes: no scene with build index {}", buildIndex);
    return false;
  }
  return LoadScene(list[buildIndex]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  std::string full = Resources::Resolve("Scenes/" + std::string(name), {".json"});
  if (full.empty()) {
    Log::Error("scenes: no scene named \"{}\"", name);
    return nullptr;
  }
  Pending p;
  p.name = std::string(name);
  p.operation = std::make_shared<AsyncOperation>();
  p.operation->progress_ = 0.1f;
  // Only the file is read and parsed on the worker; objects are made on the main thread.
  p.document = std::async(std::launch::async, [full] { return ReadSceneFile(full); });
  p.startFrame = world_.GetClock().frameCount;
  auto op = p.operation;
  if (pending_ && pending_->document.valid()) pending_->document.wait();
  pending_ = std::move(p);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  const auto& list = BuildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::Error("scenes: no scene with build index {}", buildIndex);
    return nullptr;
  }
  return LoadSceneAsync(list[buildIndex]);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  std::string full = Resources::Resolve("Scenes/" + std::string(name), {".json"});
  auto doc = full.empty() ? std::nullopt : ReadSceneFile(full);
  if (!doc) {
    Log::Error("scenes: cannot load scene \"{}\"", name);
    return false;
  }
  return Switch(std::string(name), doc);
}

void SceneManager::ProcessPending() {
  if (!pending_) return;
  std::optional<nlohmann::json> doc;
  if (pending_->document.valid()) {
    // The file is read while the frame that asked for it runs; the switch always comes at the
    // end of the next frame, so that runs stay the same from one machine to another.
    if (world_.GetClock().frameCount <= pending_->startFrame) {
      // A request made in frame 10 stops here at the end of that frame. At the end of frame 11 it
      // goes on, and get() blocks if the worker is still busy.
      pending_->operation->progress_ = 0.9f;
      return;
    }
    doc = pending_->document.get();
  } else {
    doc = ReadSceneFile(Resources::Resolve("Scenes/" + pending_->name, {".json"}));
  }
  // The slot is emptied before Switch runs, so a load requested during the switch is kept for the
  // next call, not wiped.
  Pending p = std::move(*pending_);
  pending_.reset();
  if (!doc)
    Log::Error("scenes: cannot load scene \"{}\"", p.name);
  else
    Switch(p.name, doc);
  // Also reached when the read failed: done means the request is over, not that the scene changed.
  p.operation->progress_ = 1.0f;
  p.operation->done_ = true;
}

bool SceneManager::Switch(const std::string& name, const std::optional<nlohmann::json>& doc) {
  world_.DestroySceneObjects();
  activeName_ = name;
  // Loading the same scene twice gives two handles, such as 1 and then 2; 0 means no switch has
  // happened yet.
  activeHandle_ = nextHandle_++;
  const nlohmann::json* objects = &*doc;
  if (doc->is_object() && doc->contains("objects")) objects = &(*doc)["objects"];
  auto roots = BuildObjectTrees(world_, *objects, "Scenes/" + name);
  // All roots are marked before the first is activated, so code run by an activation finds the
  // whole scene marked.
  for (GameObject* r : roots) world_.MarkScene(r, activeHandle_);
  for (GameObject* r : roots) world_.ActivateTree(r);
  Log::Info("scene \"{}\" loaded ({} root objects)", name, roots.size());
  return true;
}

}  // namespace spire
