#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/RenderFrame.h"

namespace engine {

class World;

// The light and sky every view of a frame shares: the first active SkySettings (or a clear day),
// the first directional Light as the sun, and every point and spot light.
struct SceneLighting {
  Lighting lighting;
  glm::vec4 sky_color{0.53f, 0.75f, 0.95f, 1};

  static SceneLighting Collect(const World& world);
  // The lighting for one view: only the point lights nearest its eye are kept.
  Lighting ForEye(const glm::vec3& eye) const;
};

}  // namespace engine
