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
// Rigidbody objects on the "Sensor" layer: they touch nothing and only enter trigger volumes
// (a vehicle's marker volume that zones look for, carried on a body of its own).
inline constexpr int kSensor = 1 << 5;
inline constexpr int kWorld = kStatic;
inline constexpr int kMoving = kBody | kVehicle | kTraffic;
inline constexpr int kSolid = kMoving | kStatic;
inline constexpr int kAll = kSolid | kTrigger | kSensor;

// What each kind of object meets.
inline constexpr int kDynamicMask = kAll;
// Kinematic bodies never meet the world: Bullet would only throw those pairs away.
inline constexpr int kKinematicMask = kMoving | kTrigger;
inline constexpr int kStaticMask = kMoving | kTrigger;
// Only moving bodies and sensors enter triggers; never the world or another trigger.
inline constexpr int kTriggerMask = kMoving | kSensor;
// A trigger carried by a body (a bus's sensor) also notices the world.
inline constexpr int kCarriedTriggerMask = kMoving | kStatic | kSensor;
inline constexpr int kSensorMask = kTrigger;
// Ray casts, overlap queries and wheel rays.
inline constexpr int kRayMask = kSolid;

inline constexpr std::string_view kVehicleLayer = "Vehicle";
inline constexpr std::string_view kTrafficLayer = "Traffic";
inline constexpr std::string_view kSensorLayer = "Sensor";

// The group of a Rigidbody on an object of `layer`.
inline constexpr int BodyGroupOf(std::string_view layer) {
  if (layer == kVehicleLayer) return kVehicle;
  if (layer == kTrafficLayer) return kTraffic;
  if (layer == kSensorLayer) return kSensor;
  return kBody;
}

// What a Rigidbody of `group` meets.
inline constexpr int BodyMaskOf(int group, bool kinematic) {
  if (group == kSensor) return kSensorMask;
  return kinematic ? kKinematicMask : kDynamicMask;
}

}  // namespace engine::collision_groups
