#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

// A flat ribbon through `positions` (world metres, or the object's space when not
// useWorldSpace), lying on the ground plane: the route line of the map and the minimap.
class LineRenderer : public Component {
 public:
  std::vector<glm::vec3> positions;
  float width = 0.5f;  // metres
  Color color{0.1f, 0.6f, 1.0f, 1};
  bool useWorldSpace = true;

  void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
};

}  // namespace engine
