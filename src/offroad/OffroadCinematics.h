#pragma once

#include "platform/scene/ObjectRef.h"
#include "platform/time/Sequence.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// Pieces shared by the offroad pick-up and drop-off cinematics.
namespace offroad {

// The cut-scene camera's view for `level`: child 1 on levels 0, 3, 6, 9, 12, child 0 on levels
// 1, 4, 7, 10, 13, neither child on the others (only the camera object, once it is shown).
void ChooseCameraView(engine::GameObject& camera_setup, int level);

// The bus asleep and held by the cut scenes' parked drag at the park point's x and z, keeping its
// own height, turned like the park point.
void ParkBusAt(engine::GameObject& bus, const engine::GameObject& park_point);

// The bus parked at the trigger's child 0; a second later its engine off, the cut-scene camera
// on and the overlay lifted; half a second on, the bus's door opens. Ends quietly once the scene's
// controller is gone. Run it inside the trigger's own cinematic.
engine::Sequence ParkAndOpenDoor(const engine::Component& trigger,
                                 engine::ObjectRef cut_scene_camera);

}  // namespace offroad
