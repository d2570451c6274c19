#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/render/ColorGrading.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/SceneLighting.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SafeArea.h"

namespace engine {
namespace {

ClearMode ClearOf(const std::string& flags) {
  if (flags == "Depth") return ClearMode::DepthOnly;
  if (flags == "Nothing") return ClearMode::None;
  // "Sky" and "Color" both end here; they differ only in the clear_color that CameraView picks.
  return ClearMode::Color;
}

Grading GradingOf(const GameObject& object) {
  Grading grading;
  const ColorGrading* effect = object.GetComponent<ColorGrading>();
  if (!effect || !effect->isActiveAndEnabled()) return grading;
  grading.enabled = true;
  grading.exposure = effect->exposure;
  grading.contrast = effect->contrast;
  grading.saturation = effect->saturation;
  grading.tint = {effect->tint.r, effect->tint.g, effect->tint.b};
  return grading;
}

glm::vec3 ShakeOf(const GameObject& object) {
  const CameraShake* shake = object.GetComponent<CameraShake>();
  return shake && shake->isActiveAndEnabled() ? shake->offset() : glm::vec3(0.0f);
}

// A camera drawing a part of the screen (a minimap) is a piece of the interface: it keeps clear of
// the notch and corners as the canvases do. The full view still fills the whole screen. The
// viewport is in fractions of the screen from its bottom-left corner.
glm::vec4 InsideSafeArea(glm::vec4 viewport, const SafeArea* area) {
  if (!area || viewport == glm::vec4(0, 0, 1, 1)) return viewport;
  const SafeArea margins = area->Clamped();
  const glm::vec2 min{margins.left, margins.bottom};
  const glm::vec2 size{1.0f - margins.left - margins.right, 1.0f - margins.top - margins.bottom};
  return {min.x + viewport.x * size.x, min.y + viewport.y * size.y, viewport.z * size.x,
          viewport.w * size.y};
}

}  // namespace

RenderView CameraView(const Camera& camera, int width, int height, const SceneLighting& scene) {
  RenderView view;
  const std::vector<float>& r = camera.rect;
  view.viewport =
      InsideSafeArea(r.size() == 4 ? glm::vec4(r[0], r[1], r[2], r[3]) : glm::vec4(0, 0, 1, 1),
                     camera.services().safeArea);
  const float pixels_wide = view.viewport.z * static_cast<float>(width);
  const float pixels_high = view.viewport.w * static_cast<float>(height);
  const float aspect = pixels_high > 0 ? pixels_wide / pixels_high : 1.0f;

  const Transform& t = camera.transform();
  view.eye = t.position() + ShakeOf(camera.gameObject());
  // Scenes are authored with +Z forward, +X right; GL looks down -Z: mirror Z into eye space.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), view.eye) * glm::mat4_cast(t.rotation());
  view.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
  const float near = camera.nearClipPlane;
  const float far = std::max(camera.farClipPlane, near * 2);
  if (camera.orthographic) {
    const float h = camera.orthographicSize;
    view.projection = glm::ortho(-h * aspect, h * aspect, -h, h, near, far);
  } else {
    view.projection = glm::perspective(glm::radians(camera.fieldOfView), aspect, near, far);
  }
  view.draws_geometry = camera.farClipPlane > 0;
  view.clear = ClearOf(camera.clearFlags);
  const Color& bg = camera.backgroundColor;
  view.clear_color =
      camera.clearFlags == "Sky" ? scene.sky_color : glm::vec4(bg.r, bg.g, bg.b, bg.a);
  view.lighting = scene.ForEye(view.eye);
  // A top-down map looks from high above: fog would grey out every icon on it.
  if (camera.orthographic) view.lighting.fog_end = view.lighting.fog_start;
  view.grading = GradingOf(camera.gameObject());
  return view;
}

}  // namespace engine
