#pragma once

#include <array>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace engine {

// A walkable box: its top face (and any face flat enough) becomes navmesh. `center` and `size`
// are in the object's local space, metres; the default box's top is flush with the object's
// origin. Enabling or disabling a surface marks the navmesh for a rebuild, made when an agent
// next needs it (a scene without agents never pays for one).
class NavMeshSurface : public Component {
 public:
  glm::vec3 size{10.0f, 1.0f, 10.0f};
  glm::vec3 center{0.0f, -0.5f, 0.0f};

  void OnEnable() override;
  void OnDisable() override;

  std::array<glm::vec3, 8> Corners() const;
};

}  // namespace engine
