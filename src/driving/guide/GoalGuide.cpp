/*
 * Turns the bus's pose and the goal's position into one line of HUD text. LateUpdate takes both
 * objects from the feed, ReadGuide projects the ground offset onto the bus's axes, Arrow picks the
 * sector and GuideLine words the result.
 */
#include "driving/guide/GoalGuide.h"

#include <fmt/format.h>

#include <cmath>

#include "core/SceneHelpers.h"
#include "driving/guide/GuideFeed.h"
#include "platform/scene/GameObject.h"

namespace {

// tan 22.5°: the edge between an arrow's sector and its neighbour's.
constexpr float kSectorEdge = 0.41421356f;

// With along 10 and across 3, 3 is within 4.14 and the arrow is "↑"; with across 5 neither test
// passes (5 > 4.14, 10 > 2.07), so the signs pick "↗". A zero offset passes the first test and
// reads "↑".
const char* Arrow(float along, float across) {
  const float a = std::abs(along), c = std::abs(across);
  if (c <= kSectorEdge * a) return along >= 0.0f ? "↑" : "↓";
  if (a <= kSectorEdge * c) return across >= 0.0f ? "→" : "←";
  if (along >= 0.0f) return across >= 0.0f ? "↗" : "↖";
  return across >= 0.0f ? "↘" : "↙";
}

}  // namespace

GuideReading ReadGuide(const glm::vec3& bus, const glm::vec3& forward, const glm::vec3& right,
                       const glm::vec3& goal) {
  // Height is left out, so a goal straight above or below the bus reads 0 m.
  const float dx = goal.x - bus.x, dz = goal.z - bus.z;
  GuideReading reading;
  reading.arrow = Arrow(dx * forward.x + dz * forward.z, dx * right.x + dz * right.z);
  reading.metres = std::sqrt(dx * dx + dz * dz);
  return reading;
}

std::string GuideLine(const GuideReading& reading) {
  // From 999.5 the metre format would round up to "1000 m"; 999.6 reads "1.0 km" instead.
  if (reading.metres >= 999.5f)
    return fmt::format("{} {:.1f} km", reading.arrow, reading.metres / 1000.0f);
  return fmt::format("{} {:.0f} m", reading.arrow, reading.metres);
}

void GoalGuide::LateUpdate() {
  const auto* feed = gameObject().GetComponent<GuideFeed>();
  const engine::GameObject* bus = feed ? feed->GuidedBus() : nullptr;
  const engine::GameObject* goal = feed ? feed->NextGoal() : nullptr;
  // The box is switched before the early return, so old text does not stay up once the bus or goal
  // is gone.
  scene::Show(*this, box, bus && goal);
  if (!bus || !goal) return;
  const engine::Transform& at = bus->transform();
  const GuideReading reading =
      ReadGuide(at.position(), at.forward(), at.right(), goal->transform().position());
  scene::SetText(*this, label, GuideLine(reading));
}
