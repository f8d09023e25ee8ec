/*
 * Finds files under the assets root and turns them into shared resources or template objects, each
 * cached by the path as requested. LoadTyped picks the loader registered for the type, so loaders
 * must be registered before the first load that needs them. LoadPrefab parses JSON and builds the
 * objects in the templates world; building may call it again for nested templates, which
 * loadingPrefabs keeps track of. All of this shares the single State returned by S().
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace spire {
namespace fs = std::filesystem;
namespace {

struct LoaderEntry {
  std::vector<std::string> extensions;
  Resources::Loader loader;
};

struct State {
  std::string root;
  std::map<std::type_index, LoaderEntry> loaders;
  // Keyed by type as well as path, so one path can be held as two different resource types.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>> cache;
  // Holds null for a template that failed to load.
  std::map<std::string, GameObject*> prefabs;
  std::set<std::string> reportedMisses;
  std::vector<std::string> loadingPrefabs;  // the templates being built, outermost first
};

State& S() {
  // Built on first use, so it is ready even when a loader is registered during static
  // initialisation. A non-empty SPIRE_ASSETS variable takes precedence over the directory compiled
  // in.
  static State state = [] {
    State s;
    if (const char* env = std::getenv("SPIRE_ASSETS"); env && *env)
      s.root = env;
    else
      s.root = SPIRE_ASSETS_DIR;
    return s;
  }();
  return state;
}

void ReportMiss(std::string_view path) {
  // insert reports whether the path is new, so repeated requests for a missing file log one line
  // until the set is cleared.
  auto [it, inserted] = S().reportedMisses.insert(std::string(path));
  if (inserted) Log::Warning("resources: \"{}\" not found under {}", path, S().root);
}

// Paths come from game data; keep them inside the assets tree.
bool SafeRelative(std::string_view path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  fs::path p{std::string(path)};
  // Compares whole path components: "a/../b" is refused, while "a..b" is an ordinary name.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

std::optional<std::string> ReadFile(const std::string& full) {
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

void Resources::SetRoot(const std::string& dir) {
  // Resources and templates already cached stay in use; only later lookups see the new root.
  S().root = dir;
  S().reportedMisses.clear();
}

const std::string& Resources::Root() { return S().root; }

std::string Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions) {
  if (!SafeRelative(path)) return {};
  fs::path base = fs::path(S().root) / std::string(path);
  std::error_code ec;
  // The exact name wins over the extensions, which are then tried in the order given. The
  // error_code overload makes a failed lookup count as not found instead of throwing.
  if (fs::is_regular_file(base, ec)) return base.string();
  for (const auto& ext : extensions) {
    fs::path candidate = base;
    // Appends and does not replace: "a.b" with ".json" becomes "a.b.json".
    candidate += ext;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

std::optional<std::string> Resources::ReadBytes(std::string_view path,
                                                const std::vector<std::string>& extensions) {
  std::string full = Resolve(path, extensions);
  auto bytes = full.empty() ? std::nullopt : ReadFile(full);
  if (!bytes) ReportMiss(path);
  return bytes;
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
  S().loaders[type] = {std::move(extensions), std::move(loader)};
}

std::shared_ptr<Resource> Resources::LoadTyped(std::type_index type, std::string_view path) {
  auto& s = S();
  auto key = std::make_pair(type, std::string(path));
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  auto loaderIt = s.loaders.find(type);
  std::shared_ptr<Resource> result;
  if (loaderIt == s.loaders.end()) {
    // Text needs no registered loader, but one registered for TextAsset takes the place of this
    // branch.
    if (type == std::type_index(typeid(TextAsset))) {
      if (auto bytes = ReadBytes(path, {".txt", ".json", ".csv", ".bytes"})) {
        auto text = std::make_shared<TextAsset>();
        text->bytes = std::move(*bytes);
        result = text;
      }
    } else {
      Log::Error("resources: no loader for the type of \"{}\"", path);
    }
  } else {
    std::string full = Resolve(path, loaderIt->second.extensions);
    if (!full.empty()) result = loaderIt->second.loader(full);
    if (!result) ReportMiss(path);
  }
  // Failures are not cached, so a later call looks for the file again.
  if (result) {
    result->path_ = std::string(path);
    s.cache[key] = result;
  }
  return result;
}

std::shared_ptr<Resource> LoadResourceOfType(const std::type_info& type, std::string_view path) {
  return Resources::LoadTyped(type, path);
}

GameObject* Resources::LoadPrefab(std::string_view path) {
  auto& s = S();
  std::string key(path);
  if (auto it = s.prefabs.find(key); it != s.prefabs.end()) return it->second;
  // A template that contains itself, directly or through others, would be built forever.
  if (auto at = std::find(s.loadingPrefabs.begin(), s.loadingPrefabs.end(), key);
      at != s.loadingPrefabs.end()) {
    std::string chain;
    // If A holds B and B holds A, the list is A, B when A is asked for again, and the message
    // shows "A" -> "B" -> "A".
    for (auto it = at; it != s.loadingPrefabs.end(); ++it) chain += "\"" + *it + "\" -> ";
    Log::Error("resources: template \"{}\" contains itself ({}\"{}\"); the inner copy is left out", key,
               chain, key);
    // Returns without caching null, because the outer call is still building this template and
    // will store its result under the same key.
    return nullptr;
  }
  GameObject* root = nullptr;
  std::string full = Resolve(path, {".json"});
  if (full.empty()) {
    ReportMiss(path);
  } else if (auto text = ReadFile(full)) {
    // With exceptions switched off, bad JSON comes back as a discarded value, which is checked
    // next.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      Log::Error("resources: template \"{}\" is not a JSON object", path);
    } else {
      // The key must be on the list while the tree is built, since that is how a nested request
      // for it is recognised.
      s.loadingPrefabs.push_back(key);
      auto roots = BuildObjectTrees(World::Templates(), doc, key);
      s.loadingPrefabs.pop_back();
      // Only the first root is returned as the template.
      if (!roots.empty()) root = roots[0];
    }
  }
  // Broken templates are remembered too, so that they are reported once.
  s.prefabs[key] = root;
  return root;
}

std::vector<GameObject*> Resources::LoadAllPrefabs(std::string_view folder) {
  std::vector<GameObject*> out;
  if (!SafeRelative(folder)) return out;
  fs::path dir = fs::path(S().root) / std::string(folder);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    ReportMiss(folder);
    return out;
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified, so sorting gives the same order on every machine.
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    // The name has no extension, so the cache entry is shared with a direct LoadPrefab of
    // "folder/name". Templates that fail to load are left out.
    if (GameObject* p = LoadPrefab(std::string(folder) + "/" + name)) out.push_back(p);
  }
  return out;
}

void Resources::ClearCache() {
  // Drops only the cache's own references: resources still held elsewhere stay alive, and the next
  // load makes a new copy. Templates are kept.
  S().cache.clear();
  S().reportedMisses.clear();
}

}  // namespace spire
