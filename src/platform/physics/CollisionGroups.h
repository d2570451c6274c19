#pragma once

#include <string_view>

namespace engine::collision_groups {

// Bullet collision filter groups. Triggers sit in their own group, which ray casts and wheel rays
// leave out of their mask: a vehicle crossing a trigger pad keeps its wheel contact. Two objects
// meet only when each one's group is in the other's mask.
inline constexpr int kBody = 1 << 0;     // Rigidbody objects on any other layer
inline constexpr int kStatic = 1 << 1;   // the world: solid colliders of objects without a body
inline constexpr int kTrigger = 1 << 2;  // trigger volumes
inline constexpr int kVehicle = 1 << 3;  // Rigidbody objects on the "Vehicle" layer
inline constexpr int kTraffic = 1 << 4;  // Rigidbody objects on the "Traffic" layer
inline constexpr int kWorld = kStatic;
inline constexpr int kMoving = kBody | kVehicle | kTraffic;
inline constexpr int kSolid = kMoving | kStatic;
inline constexpr int kAll = kSolid | kTrigger;

// What each kind of object meets.
inline constexpr int kDynamicMask = kAll;
// Kinematic bodies never meet the world: Bullet would only throw those pairs away.
inline constexpr int kKinematicMask = kMoving | kTrigger;
inline constexpr int kStaticMask = kMoving | kTrigger;
// Only moving bodies enter triggers; never the world or another trigger.
inline constexpr int kTriggerMask = kMoving;
// A trigger carried by a body (a bus's sensor) also notices the world.
inline constexpr int kCarriedTriggerMask = kMoving | kStatic;
// Ray casts, overlap queries and wheel rays.
inline constexpr int kRayMask = kSolid;

inline constexpr std::string_view kVehicleLayer = "Vehicle";
inline constexpr std::string_view kTrafficLayer = "Traffic";

// The group of a Rigidbody on an object of `layer`.
inline constexpr int BodyGroupOf(std::string_view layer) {
  if (layer == kVehicleLayer) return kVehicle;
  if (layer == kTrafficLayer) return kTraffic;
  return kBody;
}

}  // namespace engine::collision_groups
