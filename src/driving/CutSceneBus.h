#pragma once

#include "platform/scene/Component.h"

class Bus;

// What the boarding and finish cinematics do to the bus of the scene being played.
namespace cut_scene {

inline constexpr float kParkedDrag = 500.0f;  // per second: holds the bus still while asleep

// The spawned bus of the scene controller serving the mode `reader` reads, or nullptr.
Bus* SceneBus(const engine::Component& reader);
int SelectedMode(const engine::Component& reader);

// Puts the body to sleep with the parked drag; returns the drag it had.
float Freeze(Bus& bus);
// Back to the drag it had and awake.
void Release(Bus& bus, float drag);
// To the marker's horizontal position and rotation, keeping the bus's own height.
void ParkAt(Bus& bus, const engine::GameObject& marker);
void SetEngine(Bus& bus, bool running);
// Plays "open" on the door animator among the bus's children.
void OpenDoor(Bus& bus);

}  // namespace cut_scene
