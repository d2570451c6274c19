#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

// The geometry and tuning a node path is built from, free of scene objects so that the
// follower, the content checks and the benchmarks share one copy. Distances in metres.
namespace pathrules {

inline constexpr int kTurnPoints = 100;  // samples per curve node

// Two points closer than 1e-5 m (squared distance below 1e-10) are the same point.
bool SamePoint(const glm::vec3& a, const glm::vec3& b);
// Straight from `from` toward `to` by at most `max_step`; lands exactly on `to` when closer.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float max_step);
// Facing `direction` (a non-zero vector) with world up as up; +z is forward.
glm::quat Facing(const glm::vec3& direction);
// Normalised linear blend along the shorter way, `t` clamped to 0..1.
glm::quat Blend(const glm::quat& from, const glm::quat& to, float t);

// Where a curve arc starts (or ends): `distance` from the node toward its neighbour, stopping at
// the neighbour itself.
glm::vec3 ArcEnd(const glm::vec3& node, const glm::vec3& neighbour, float distance);
// The quadratic arc from `start` round `corner` to `end`, sampled at kTurnPoints values of t
// from 0 to 1: the first sample is `start`, the last `end`, `corner` itself is never on it.
std::vector<glm::vec3> Arc(const glm::vec3& start, const glm::vec3& corner, const glm::vec3& end);

// Arrival radius and turning rate by average node speed. Scene start and a recalculation use
// tables that differ in two bands; between 12 and 20 m/s both leave the values as they are.
enum class Table { StartUp, Recalculation };
struct Tuning {
  float NodeThreshold;
  float RotationSpeed;
};
// Leaves `tuning` alone for the unchanged band and for an empty path (no average).
void Tune(Table table, const std::vector<float>& node_speeds, Tuning& tuning);

// Shortest distance from `p` to the polyline through `points` (horizontal, metres); the closing
// segment from last to first counts when `closed`.
float DistanceToPolyline(const glm::vec3& p, const std::vector<glm::vec3>& points, bool closed);

}  // namespace pathrules
