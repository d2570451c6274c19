#pragma once

namespace engine {

class Clock;
class Device;
class Navigation;
class PhysicsWorld;
class PreferenceStore;
class SceneManager;

// The engine services a behaviour can reach through its world. Every pointer is set for a running
// game; tests fill what they need with in-memory twins.
struct Services {
  Clock* clock = nullptr;
  PreferenceStore* prefs = nullptr;
  Device* device = nullptr;
  SceneManager* scenes = nullptr;
  PhysicsWorld* physics = nullptr;   // set once the physics world exists
  Navigation* navigation = nullptr;  // set once navigation exists
};

}  // namespace engine
