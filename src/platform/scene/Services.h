#pragma once

namespace engine {

class Audio;
class Clock;
class Device;
class Haptics;
class Input;
class ModelLibrary;
class Renderer;
class TextureLibrary;
class WebFetch;
class Navigation;
class PhysicsWorld;
class PreferenceStore;
class SceneManager;
struct SafeArea;
struct VehicleKit;

// The game's own services, handed to the engine when it is made; the engine only carries them to
// the game's behaviours, which know what they are.
class GameServices {
 public:
  virtual ~GameServices() = default;
};

// The engine services a behaviour can reach through its world. Every pointer is set for a running
// game; tests fill what they need with in-memory twins.
struct Services {
  Clock* clock = nullptr;
  PreferenceStore* prefs = nullptr;
  Device* device = nullptr;
  SceneManager* scenes = nullptr;
  PhysicsWorld* physics = nullptr;   // set once the physics world exists
  Navigation* navigation = nullptr;  // set once navigation exists
  VehicleKit* vehicles = nullptr;    // the vehicle controller kit's globals and driving input
  Audio* audio = nullptr;            // the mixer, or its silent twin headless
  Input* input = nullptr;            // keys, pointer, swipes, tilt and canvas clicks
  Haptics* haptics = nullptr;        // vibration, or its counting twin
  Renderer* renderer = nullptr;      // GL in a window, the counting twin headless
  ModelLibrary* models = nullptr;    // content/models: named parts of the buses and props
  TextureLibrary* textures = nullptr;
  WebFetch* web = nullptr;             // libcurl off the main thread, or the offline twin headless
  const GameServices* game = nullptr;  // the game's, as EngineConfig::game gave them
  const SafeArea* safeArea = nullptr;  // edges the canvases keep clear of; none: the whole screen
};

}  // namespace engine
