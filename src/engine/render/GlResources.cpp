/*
 * Keeps one process-wide record of whether a GL context is alive, how many there have been, and
 * which meshes and textures hold GL names. Uploaders register an owner when they make its names;
 * releasing deletes the names, resets the owner so that it uploads again, and removes it from the
 * record.
 */
#include "engine/render/GlResources.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <unordered_set>
#include <vector>

namespace spire::GlResources {
namespace {
struct State {
  bool alive = false;
  int generation = 0;
  std::unordered_set<Mesh*> meshes;
  std::unordered_set<Texture*> textures;
  std::vector<std::function<void()>> lostListeners;
};
State& S() {
  static State* s = new State();  // outlives every static resource that may unregister at exit
  return *s;
}
}  // namespace

void SetContextAlive(bool alive) {
  auto& s = S();
  if (s.alive && !alive) {
    for (auto& fn : s.lostListeners) fn();
    s.lostListeners.clear();
    // Each release erases from the set, so the loop walks a copy. The alive flag is still true
    // here, which is what lets the releases delete the GL objects.
    for (Mesh* m : std::vector<Mesh*>(s.meshes.begin(), s.meshes.end())) ReleaseMesh(*m);
    for (Texture* t : std::vector<Texture*>(s.textures.begin(), s.textures.end())) ReleaseTexture(*t);
  }
  if (!s.alive && alive) ++s.generation;
  s.alive = alive;
}

int Generation() { return S().generation; }

bool ContextAlive() { return S().alive; }

void TrackMesh(Mesh& mesh) { S().meshes.insert(&mesh); }
void TrackTexture(Texture& texture) { S().textures.insert(&texture); }

void OnContextLost(std::function<void()> fn) { S().lostListeners.push_back(std::move(fn)); }

void ReleaseMesh(Mesh& mesh) {
  auto& s = S();
  // Without a live context the names are only forgotten, as there is nothing left to delete them
  // from.
  if (s.alive) {
    if (mesh.glVertexArray) glDeleteVertexArrays(1, &mesh.glVertexArray);
    if (mesh.glVertexBuffer) glDeleteBuffers(1, &mesh.glVertexBuffer);
    if (mesh.glIndexBuffer) glDeleteBuffers(1, &mesh.glIndexBuffer);
  }
  mesh.glVertexArray = mesh.glVertexBuffer = mesh.glIndexBuffer = 0;
  mesh.gpuVersion = 0;
  s.meshes.erase(&mesh);
}

void ReleaseTexture(Texture& texture) {
  auto& s = S();
  if (s.alive && texture.glHandle) glDeleteTextures(1, &texture.glHandle);
  texture.glHandle = 0;
  texture.gpuDirty = true;
  s.textures.erase(&texture);
}

}  // namespace spire::GlResources
