#pragma once

#include <vector>

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {
class LineRenderer;
}

// Draws the level's route on the minimap once, when the scene starts: a line through the
// checkpoints in list order, on the "MiniMap" layer so that only the minimap camera shows it.
class drawPath : public engine::Component {
 public:
  static constexpr float kLineWidth = 4.0f;  // metres, both ends

  std::vector<engine::ObjectRef> checkpoints;
  // The line's look; this engine's lines are flat coloured ribbons, so the material is a colour.
  engine::Color rendererMaterial{0.1f, 0.6f, 1.0f, 1};

  // Run-time: the line made at start.
  engine::ObjectRef lineObject;
  engine::Ref<engine::LineRenderer> lineRenderer;

  void Start() override;
};
