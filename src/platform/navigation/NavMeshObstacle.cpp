#include "platform/navigation/NavMeshObstacle.h"

#include <glm/common.hpp>

#include "platform/navigation/Navigation.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
  if (services().navigation) services().navigation->MarkDirty();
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
