#pragma once
// Resources loaded by path from the built assets tree ("Prefabs/UI/UIHome", "Audio/Win").
// Paths have no extension (one may be given; it is tried first). A miss returns none and is
// logged once per path. Loaded resources are cached for the life of the process.

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace spire {

class GameObject;

// Base of every loadable resource other than templates (clips, materials, controllers ...).
class Resource {
 public:
  virtual ~Resource() = default;
  const std::string& ResourcePath() const { return path_; }

 private:
  friend class Resources;
  std::string path_;
};

// The raw bytes of a file (tables, language files, JSON documents).
class TextAsset : public Resource {
 public:
  std::string bytes;
};

class Resources {
 public:
  using Loader = std::function<std::shared_ptr<Resource>(const std::string& fullPath)>;

  static void SetRoot(const std::string& dir);  // the assets tree; defaults to SPIRE_ASSETS_DIR
  static const std::string& Root();

  // Full file path of a resource with one of the extensions, or empty.
  static std::string Resolve(std::string_view path, const std::vector<std::string>& extensions);
  // Whole file contents, or none (logged once).
  static std::optional<std::string> ReadBytes(std::string_view path,
                                              const std::vector<std::string>& extensions = {});

  // Typed resources. T registers its loader and extensions once (RegisterLoader).
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadTyped(typeid(T), path));
  }
  static std::shared_ptr<Resource> LoadTyped(std::type_index type, std::string_view path);
  static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
    RegisterLoader(typeid(T), std::move(extensions), std::move(loader));
  }

  // Object templates (prefabs): the returned object is a template, never ticked; create live
  // copies with Instantiate. None when the file is missing or broken.
  static GameObject* LoadPrefab(std::string_view path);
  // Every template directly in a folder, sorted by name.
  static std::vector<GameObject*> LoadAllPrefabs(std::string_view folder);

  static void ClearCache();  // drops cached resources (templates stay: live objects copy them)
};

}  // namespace spire
