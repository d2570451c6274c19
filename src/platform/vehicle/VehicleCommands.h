#pragma once

#include <memory>

namespace engine {

class Console;
class PhysicsWorld;
class World;

// What the driving commands ask of the running game; the app supplies it.
class DrivingHost {
 public:
  virtual ~DrivingHost() = default;
  virtual World& world() = 0;
  virtual PhysicsWorld& physics() = 0;
  // Plays `count` headless frames of `frameSeconds()`; stops early when the game quits.
  virtual void RunFrames(long long count) = 0;
  virtual double frameSeconds() const = 0;
  virtual bool QuitRequested() const = 0;
};

// Makes the vehicle controller kit's globals for the host's world (its `vehicles` service) and
// registers the driving commands:
//   key accelerate|brake|left|right|handbrake down|up
//   steer VALUE                         analog steering, -1 (left) .. 1 (right)
//   teleport Class.field X Y Z [YAW]    moves the object a live instance's field names, at rest
//   drive-to REF [TIMEOUT_SECONDS]      the autopilot drives the player vehicle into the trigger
//                                       of the object REF names (path or name), frame by frame
// `key` and `steer` feed the driving input's console source.
void RegisterVehicleCommands(Console& console, std::shared_ptr<DrivingHost> host);

}  // namespace engine
