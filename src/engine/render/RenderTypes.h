#pragma once
// Registers the rendering component types (Camera, MeshRenderer, Light, Skybox, WaterSurface,
// ParticleBurst, TextMesh, RenderSettings) and the Shader and Material loaders.

namespace spire {
void RegisterRenderTypes();
}
