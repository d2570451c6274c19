#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/console/Console.h"
#include "platform/device/SystemDevice.h"

namespace engine {

class Clock;
class Navigation;
class PhysicsWorld;
class PreferenceStore;
class SceneManager;
class World;

struct EngineConfig {
  std::filesystem::path content_dir = "content";
  // The preference store file; empty keeps preferences in memory (tests).
  std::filesystem::path prefs_file;
  DeviceOverrides device;
  // Length of a headless frame, unscaled seconds.
  double headless_frame = 1.0 / 60.0;
};

// The running engine: clock, device, preference store, world, scene manager and the automation
// console, wired together. Knows nothing of the game: the game registers its component types and
// console commands before Boot.
class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Reads the scene table and loads build index 0. Returns the fault, if any; the engine keeps
  // running with an empty scene after one.
  std::optional<std::string> Boot();

  // One frame of `unscaled_dt` seconds (`real_dt` of wall-clock time).
  void Frame(double unscaled_dt, double real_dt);
  // Headless frames of exactly `config.headless_frame`; stops early when the game quits.
  void RunFrames(long long count);
  bool QuitRequested() const;

  Clock& clock() { return *clock_; }
  World& world() { return *world_; }
  Navigation& navigation() { return *navigation_; }
  SceneManager& scenes() { return *scenes_; }
  PreferenceStore& prefs() { return *prefs_; }
  PhysicsWorld& physics() { return *physics_; }
  SystemDevice& device() { return *device_; }
  Console& console() { return console_; }
  const EngineConfig& config() const { return config_; }

 private:
  EngineConfig config_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<SystemDevice> device_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<Navigation> navigation_;  // outlives the world: agents leave it on destroy
  std::unique_ptr<PhysicsWorld> physics_;   // outlives the world: bodies leave it on destroy
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneManager> scenes_;
  Console console_;
};

}  // namespace engine
