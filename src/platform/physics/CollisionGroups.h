#pragma once

namespace engine::collision_groups {

// Bullet collision filter groups. Triggers sit in their own group, which ray casts and wheel rays
// leave out of their mask: a vehicle crossing a trigger pad keeps its wheel contact.
inline constexpr int kBody = 1 << 0;     // objects with a Rigidbody, dynamic or kinematic
inline constexpr int kStatic = 1 << 1;   // solid colliders of objects without a Rigidbody
inline constexpr int kTrigger = 1 << 2;  // trigger volumes
inline constexpr int kSolid = kBody | kStatic;
inline constexpr int kAll = kBody | kStatic | kTrigger;

}  // namespace engine::collision_groups
