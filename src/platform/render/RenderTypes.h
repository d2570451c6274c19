#pragma once

namespace engine {

class TypeRegistry;

// Registers the rendering components (MeshRenderer, Camera, Light, LineRenderer,
// ParticleEmitter, CameraShake, ColorGrading, SkySettings, Minimap, CameraOrbit) for scene files.
void RegisterRenderTypes(TypeRegistry& types);

}  // namespace engine
