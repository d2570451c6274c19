#pragma once

#include <optional>
#include <string>

class OffRoadManager;

namespace offroad {

// What the scene must hold for the level being played: a sound height field under the hills,
// and for an Offroad level its root, start, pick-up position and goal (a pick-up or drop-off
// trigger with its park point and camera, or a "pickup" zone with its passenger list). The
// first fault found, naming the scene file, the object and the field; nullopt when playable.
std::optional<std::string> SceneFault(const OffRoadManager& manager, int level, bool free_mode);

}  // namespace offroad
