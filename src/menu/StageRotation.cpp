/*
 * Spins the garage stage by composing a small turn onto its current rotation; a full circle takes
 * 3600 updates.
 */
#include "menu/StageRotation.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Transform.h"

void StageRotation::Update() {
  engine::Transform& stage = transform();
  stage.SetLocalRotation(stage.localRotation() * glm::angleAxis(glm::radians(kDegreesPerFrame),
                                                                glm::vec3(0.0f, 0.0f, 1.0f)));
}
