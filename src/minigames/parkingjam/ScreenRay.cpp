/*
 * Converts between world points and screen pixels through the main camera. Both public functions
 * rebuild the camera's matrices on each call, so they follow its current pose and screen size, and
 * return nothing when these cannot be had. One projects a point to a pixel; the other unprojects a
 * pixel onto the near and far planes and casts a ray between them.
 */
#include "minigames/parkingjam/ScreenRay.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace {

struct CameraMatrices {
  glm::mat4 view, projection;
  glm::vec4 viewport;
};

std::optional<CameraMatrices> MainCamera(const engine::World& world) {
  const engine::Services& services = world.services();
  engine::GameObject* object = world.FindWithTag("MainCamera");
  const engine::Camera* camera = object ? object->GetComponent<engine::Camera>() : nullptr;
  if (!camera || !services.input) return std::nullopt;
  const glm::vec2 screen = services.input->screenSize();
  // A zero height would otherwise divide the aspect ratio below by zero.
  if (screen.x <= 0 || screen.y <= 0) return std::nullopt;
  // The renderer's view: authored +Z forward, +X right, mirrored into GL's -Z.
  const engine::Transform& t = camera->transform();
  const glm::mat4 pose =
      glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  CameraMatrices m;
  // A point 5 m ahead sits at z = +5 in the camera's own space; the flip makes it -5, where glm's
  // projections look.
  m.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
  const float aspect = screen.x / screen.y;
  const float near = camera->nearClipPlane;
  // Keeps the depth range from collapsing: near 0.3 with far 0.1 gives a far of 0.6.
  const float far = std::max(camera->farClipPlane, near * 2);
  // This is half the visible height: 5 on a 1000 by 500 screen shows 20 by 10 units.
  const float h = camera->orthographicSize;
  m.projection = camera->orthographic
                     ? glm::ortho(-h * aspect, h * aspect, -h, h, near, far)
                     : glm::perspective(glm::radians(camera->fieldOfView), aspect, near, far);
  m.viewport = glm::vec4(0, 0, screen.x, screen.y);
  return m;
}

}  // namespace

std::optional<glm::vec2> MainCameraScreenPoint(const engine::World& world, const glm::vec3& point) {
  const auto m = MainCamera(world);
  if (!m) return std::nullopt;
  const glm::vec3 gl = glm::project(point, m->view, m->projection, m->viewport);
  return glm::vec2(gl.x, m->viewport.w - gl.y);  // GL counts rows from the bottom
}

std::optional<engine::RaycastHit> CastFromMainCamera(const engine::World& world, glm::vec2 pixel) {
  const auto m = MainCamera(world);
  if (!m || !world.services().physics) return std::nullopt;
  // Flips to GL's bottom-up rows: on a screen 800 high, y 100 becomes 700.
  const glm::vec2 gl(pixel.x, m->viewport.w - pixel.y);
  const glm::vec3 near_point =
      glm::unProject(glm::vec3(gl, 0.0f), m->view, m->projection, m->viewport);
  const glm::vec3 far_point =
      glm::unProject(glm::vec3(gl, 1.0f), m->view, m->projection, m->viewport);
  const glm::vec3 along = far_point - near_point;
  const float length = glm::length(along);
  // Coinciding points give no direction to normalize.
  if (length <= 0) return std::nullopt;
  return world.services().physics->RayCast(near_point, along / length, length);
}
