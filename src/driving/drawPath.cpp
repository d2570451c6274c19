/*
 * Builds a new "path" object at scene start and gives its line the current world positions of the
 * checkpoints.
 */
#include "driving/drawPath.h"

#include "core/Tags.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/World.h"

void drawPath::Start() {
  engine::GameObject& line_object = world().CreateObject("path");
  line_object.set_tag(tags::Path);
  line_object.set_layer("MiniMap");
  auto& line = line_object.AddComponent<engine::LineRenderer>();
  line.width = kLineWidth;
  line.color = rendererMaterial;
  line.useWorldSpace = true;
  // Taken once: checkpoints hidden later as the bus passes them stay on the line.
  std::vector<glm::vec3> points;
  points.reserve(checkpoints.size());
  for (const engine::ObjectRef& checkpoint : checkpoints) {
    // A checkpoint that does not resolve is skipped, so the line runs straight between its
    // neighbours.
    if (engine::GameObject* point = Resolve(checkpoint))
      points.push_back(point->transform().position());
  }
  line.SetPositions(std::move(points));
  // Kept as references, so later users resolve the line instead of holding a pointer.
  lineObject = line_object.ref();
  lineRenderer.id = line_object.id();
}
