#pragma once

namespace engine {
class GameObject;
}

// Pieces shared by the offroad pick-up and drop-off cinematics.
namespace offroad {

// The cut-scene camera's view for `level`: child 1 on levels 0, 3, 6, 9, 12, child 0 on levels
// 1, 4, 7, 10, 13, neither child on the others (only the camera object, once it is shown).
void ChooseCameraView(engine::GameObject& camera_setup, int level);

// The bus asleep and held (drag 500) at the park point's x and z, keeping its own height, turned
// like the park point.
void ParkBusAt(engine::GameObject& bus, const engine::GameObject& park_point);

}  // namespace offroad
