#pragma once

#include <glm/vec3.hpp>

#include "platform/navigation/NavGeometry.h"
#include "platform/scene/Component.h"

namespace engine {

// A box cut out of the walkable area (its world-space axis-aligned bounds), widened by the agent
// radius so agent centres stay that far from it. `center` and `size` are local, metres; the
// default box stands on the object's origin. Enabling, disabling or moving it (by more than
// 10 cm) re-cuts the tiles it left and entered at the next agent update.
class NavMeshObstacle : public Component {
 public:
  glm::vec3 size{1.0f, 2.0f, 1.0f};
  glm::vec3 center{0.0f, 1.0f, 0.0f};

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  NavBounds Bounds() const;

 private:
  NavBounds cut_;  // where the mesh was last told it stands
};

}  // namespace engine
