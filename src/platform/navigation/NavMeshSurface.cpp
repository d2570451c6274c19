/*
 * Flags the navmesh as out of date whenever a walkable box is enabled or disabled, and gives the
 * box's corners through its object's transform.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/Navigation.h"

namespace engine {

void NavMeshSurface::OnEnable() {
  if (services().navigation) services().navigation->MarkDirty();
}

void NavMeshSurface::OnDisable() {
  if (services().navigation) services().navigation->MarkDirty();
}

std::array<glm::vec3, 8> NavMeshSurface::Corners() const {
  return BoxCorners(transform(), center, size);
}

}  // namespace engine
