#include "platform/navigation/NavMeshObstacle.h"

#include <glm/common.hpp>

#include "platform/navigation/Navigation.h"

namespace engine {

namespace {

constexpr float kMoveThreshold = 0.1f;  // metres a corner moves before the cut follows

bool Moved(const NavBounds& a, const NavBounds& b) {
  const glm::vec3 d = glm::max(glm::abs(a.min - b.min), glm::abs(a.max - b.max));
  return glm::max(d.x, glm::max(d.y, d.z)) > kMoveThreshold;
}

}  // namespace

void NavMeshObstacle::OnEnable() {
  cut_ = Bounds();
  if (services().navigation) services().navigation->MarkDirty();
}

void NavMeshObstacle::Update() {
  if (!services().navigation) return;
  const NavBounds now = Bounds();
  if (!Moved(now, cut_)) return;
  cut_ = now;
  services().navigation->MarkDirty();
}

void NavMeshObstacle::OnDisable() {
  if (services().navigation) services().navigation->MarkDirty();
}

NavBounds NavMeshObstacle::Bounds() const {
  const auto corners = BoxCorners(transform(), center, size);
  NavBounds bounds{corners[0], corners[0]};
  for (const glm::vec3& corner : corners) {
    bounds.min = glm::min(bounds.min, corner);
    bounds.max = glm::max(bounds.max, corner);
  }
  return bounds;
}

}  // namespace engine
