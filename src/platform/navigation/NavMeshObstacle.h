#pragma once

#include <glm/vec3.hpp>

#include "platform/navigation/NavGeometry.h"
#include "platform/scene/Component.h"

namespace engine {

// A box cut out of the walkable area (its world-space axis-aligned bounds), widened by the agent
// radius so agent centres stay that far from it. `center` and `size` are local, metres; the
// default box stands on the object's origin. The cut follows the obstacle only on a rebuild:
// enabling or disabling it marks the mesh for a rebuild, moving it does not.
class NavMeshObstacle : public Component {
 public:
  glm::vec3 size{1.0f, 2.0f, 1.0f};
  glm::vec3 center{0.0f, 1.0f, 0.0f};

  void OnEnable() override;
  void OnDisable() override;

  NavBounds Bounds() const;
};

}  // namespace engine
