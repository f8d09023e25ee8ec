#pragma once
// Lifetime of GL objects owned by CPU-side resources (meshes, textures, compiled shaders).
// Hosts mark the context alive after creating it and dead just before destroying it (with
// the context still current): every GL object made in between is then deleted and its owner
// forgets the name, so that a later context uploads afresh.

#include <functional>

namespace spire {

class Mesh;
class Texture;

namespace GlResources {
void SetContextAlive(bool alive);
bool ContextAlive();
int Generation();  // counts the contexts marked alive so far
// Called by the uploaders so that a lost context can reset the owners.
void TrackMesh(Mesh& mesh);
void TrackTexture(Texture& texture);
void ReleaseMesh(Mesh& mesh);
void ReleaseTexture(Texture& texture);
// Runs (once) before the context goes away; GL caches register here to drop their objects.
void OnContextLost(std::function<void()> fn);
}  // namespace GlResources

}  // namespace spire
