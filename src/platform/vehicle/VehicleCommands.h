#pragma once

namespace engine {

class Engine;

// Makes the vehicle controller kit's globals for this engine (its `vehicles` service) and
// registers the driving commands:
//   key accelerate|brake|left|right|handbrake down|up
//   steer VALUE                         analog steering, -1 (left) .. 1 (right)
//   teleport Class.field X Y Z [YAW]    moves the object a live instance's field names, at rest
//   drive-to REF [TIMEOUT_SECONDS]      the autopilot drives the player vehicle into the trigger
//                                       of the object REF names (path or name), frame by frame
// `key` and `steer` feed the driving input's console source.
void RegisterVehicleCommands(Engine& engine);

}  // namespace engine
