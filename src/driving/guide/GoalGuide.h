#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace engine {
class Text;
}

// Where the next goal lies from the bus, read at a glance: one of eight arrows, relative to the
// way the bus faces ("↑" ahead, "→" to its right, "↓" behind), and the distance on the ground.
struct GuideReading {
  const char* arrow = "↑";
  float metres = 0.0f;
};

// Only comparisons and products of the ground offsets: the same sector in every build.
GuideReading ReadGuide(const glm::vec3& bus, const glm::vec3& forward, const glm::vec3& right,
                       const glm::vec3& goal);
// "↗ 120 m", and from a kilometre on "↗ 1.2 km".
std::string GuideLine(const GuideReading& reading);

// The HUD's guide to the next goal: every frame it asks the GuideFeed on its own object for the
// bus and the goal, shows `box` with `label` reading the arrow and the distance, and hides the
// box while there is no goal. It sits inside the HUD, so it goes with it in cut scenes and pause.
class GoalGuide : public engine::Component {
 public:
  engine::ObjectRef box;  // the panel behind the label, hidden with no goal
  engine::Ref<engine::Text> label;

  void LateUpdate() override;
};
