#pragma once

namespace engine {

class Engine;

// Makes the vehicle controller kit's globals for this engine (its `vehicles` service) and
// registers the driving commands:
//   key accelerate|brake|left|right|handbrake down|up
//   steer VALUE                         analog steering, -1 (left) .. 1 (right)
//   teleport Class.field X Y Z [YAW]    moves the object a live instance's field names, at rest
// `key` and `steer` feed the driving input's console source.
void RegisterVehicleCommands(Engine& engine);

}  // namespace engine
