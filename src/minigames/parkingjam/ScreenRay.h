#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "platform/physics/PhysicsWorld.h"

namespace engine {
class World;
}

// Where a world point shows on screen (pixels, origin top-left) through the main camera, or
// nothing without one.
std::optional<glm::vec2> MainCameraScreenPoint(const engine::World& world, const glm::vec3& point);

// The first solid collider under a screen point (pixels, origin top-left) as the main camera
// (tagged "MainCamera") sees it.
std::optional<engine::RaycastHit> CastFromMainCamera(const engine::World& world, glm::vec2 pixel);
