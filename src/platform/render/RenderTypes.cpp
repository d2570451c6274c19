/*
 * Tells the type registry about the rendering components: which C++ class goes with which type
 * name, and which members and methods can be reached by name. RegisterRenderTypes is the entry
 * point and passes one registry through three groups: cameras, drawables and environment. Each
 * Register call starts a chain that ties strings to member pointers. The compiler checks the
 * pointers but not the strings, so a misspelt name still builds.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/CameraOrbit.h"
#include "platform/render/CameraShake.h"
#include "platform/render/ColorGrading.h"
#include "platform/render/Light.h"
#include "platform/render/Lightning.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Minimap.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SkySettings.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
namespace {

// Camera itself and the components that move it, shake it, grade its picture or follow a target. A
// new property needs its own line here to be registered; declaring it in the class is not enough.
void RegisterCameras(TypeRegistry& types) {
  types.Register<Camera>("Camera")
      .Optional("fieldOfView", &Camera::fieldOfView)
      .Optional("nearClipPlane", &Camera::nearClipPlane)
      .Optional("farClipPlane", &Camera::farClipPlane)
      .Optional("depth", &Camera::depth)
      .Optional("active", &Camera::active)
      .Optional("clearFlags", &Camera::clearFlags)
      .Optional("backgroundColor", &Camera::backgroundColor)
      .Optional("cullingMask", &Camera::cullingMask)
      .Optional("excludeLayers", &Camera::excludeLayers)
      .Optional("rect", &Camera::rect)
      .Optional("orthographic", &Camera::orthographic)
      .Optional("orthographicSize", &Camera::orthographicSize)
      .Operation("Activate", &Camera::Activate)
      .Operation("Deactivate", &Camera::Deactivate);
  // Shake and ShakeBy are registered as two operations with names of their own.
  types.Register<CameraShake>("CameraShake")
      .Optional("duration", &CameraShake::duration)
      .Optional("magnitude", &CameraShake::magnitude)
      .Operation("Shake", &CameraShake::Shake)
      .Operation("ShakeBy", &CameraShake::ShakeBy);
  types.Register<ColorGrading>("ColorGrading")
      .Optional("exposure", &ColorGrading::exposure)
      .Optional("contrast", &ColorGrading::contrast)
      .Optional("saturation", &ColorGrading::saturation)
      .Optional("tint", &ColorGrading::tint)
      .Operation("TurnOn", &ColorGrading::TurnOn)
      .Operation("TurnOff", &ColorGrading::TurnOff);
  // `target` goes through Field, while the tuning values go through Optional. CameraOrbit does the
  // same, and so does MeshRenderer with its model.
  types.Register<Minimap>("Minimap")
      .Field("target", &Minimap::target)
      .Optional("height", &Minimap::height)
      .Optional("rotateWithTarget", &Minimap::rotateWithTarget);
  types.Register<CameraOrbit>("CameraOrbit")
      .Field("target", &CameraOrbit::target)
      .Optional("distance", &CameraOrbit::distance)
      .Optional("height", &CameraOrbit::height)
      .Optional("speed", &CameraOrbit::speed)
      .Optional("yaw", &CameraOrbit::yaw)
      .Optional("lookHeight", &CameraOrbit::lookHeight)
      .Operation("Rotate", &CameraOrbit::Rotate);
}

// Components that put something on the screen. Only MeshRenderer has an entry made with Field.
void RegisterDrawables(TypeRegistry& types) {
  types.Register<TerrainRenderer>("TerrainRenderer")
      .Optional("palette", &TerrainRenderer::palette)
      .Optional("paint", &TerrainRenderer::paint);
  types.Register<MeshRenderer>("MeshRenderer")
      .Field("model", &MeshRenderer::model)
      .Optional("part", &MeshRenderer::part)
      .Optional("color", &MeshRenderer::color)
      .Optional("texture", &MeshRenderer::texture)
      .Optional("unlit", &MeshRenderer::unlit);
  types.Register<LineRenderer>("LineRenderer")
      .Optional("positions", &LineRenderer::positions)
      .Optional("width", &LineRenderer::width)
      .Optional("color", &LineRenderer::color)
      .Optional("useWorldSpace", &LineRenderer::useWorldSpace);
  // The emitter reads preset and playOnAwake in Awake alone, so setting them later changes
  // nothing. Play and Emit do nothing while no preset has been found. Stop ends the steady stream
  // of a looping preset, but particles already born live out their time, and Emit still adds more.
  types.Register<ParticleEmitter>("ParticleEmitter")
      .Optional("preset", &ParticleEmitter::preset)
      .Optional("playOnAwake", &ParticleEmitter::playOnAwake)
      .Operation("Play", &ParticleEmitter::Play)
      .Operation("Stop", &ParticleEmitter::Stop)
      .Operation("Emit", &ParticleEmitter::Emit);
}

// Light, sky and weather: the components that set how a scene is lit rather than what is in it.
void RegisterEnvironment(TypeRegistry& types) {
  types.Register<Light>("Light")
      .Optional("lightType", &Light::lightType)
      .Optional("color", &Light::color)
      .Optional("intensity", &Light::intensity)
      .Optional("range", &Light::range)
      .Optional("spotAngle", &Light::spotAngle);
  // Weather appears twice: as a value, `weather`, and as an operation, SetWeather.
  types.Register<SkySettings>("SkySettings")
      .Optional("weather", &SkySettings::weather)
      .Optional("skyColor", &SkySettings::skyColor)
      .Optional("fogColor", &SkySettings::fogColor)
      .Optional("fogStart", &SkySettings::fogStart)
      .Optional("fogEnd", &SkySettings::fogEnd)
      .Optional("sunColor", &SkySettings::sunColor)
      .Optional("lightLevel", &SkySettings::lightLevel)
      .Optional("ambientColor", &SkySettings::ambientColor)
      .Operation("SetWeather", &SkySettings::SetWeather);
  // `strikes` is the one member registered with State here; the other four are settings.
  types.Register<Lightning>("Lightning")
      .Optional("minPause", &Lightning::minPause)
      .Optional("maxPause", &Lightning::maxPause)
      .Optional("brightness", &Lightning::brightness)
      .Optional("seed", &Lightning::seed)
      .State("strikes", &Lightning::strikes);
}

}  // namespace

// The groups share nothing but the registry, and no type appears in two of them. A new component
// goes into one group, with its header included above.
void RegisterRenderTypes(TypeRegistry& types) {
  RegisterCameras(types);
  RegisterDrawables(types);
  RegisterEnvironment(types);
}

}  // namespace engine
