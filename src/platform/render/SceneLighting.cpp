/*
 * Gathers a world's sky and lights once per call to Collect, then narrows the result for each
 * view. Collect reads the sky first, because a directional light may replace the sky's sun colour
 * and the light level is applied after both are known. ForEye works on a copy, so one collected
 * result can serve several views.
 */
#include "platform/render/SceneLighting.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/render/Light.h"
#include "platform/render/ShaderSource.h"
#include "platform/render/SkySettings.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

SceneLighting SceneLighting::Collect(const World& world) {
  SceneLighting scene;
  Lighting& l = scene.lighting;
  float level = 1;
  // Without an active sky, the sun takes the default SkySettings colour at level 1.
  glm::vec3 sun = Rgb(SkySettings{}.sunColor);
  for (const SkySettings* sky : world.ComponentsOfType<SkySettings>()) {
    if (!sky->isActiveAndEnabled()) continue;
    level = sky->lightLevel;
    sun = Rgb(sky->sunColor);
    scene.sky_color = {sky->skyColor.r, sky->skyColor.g, sky->skyColor.b, 1};
    l.fog_color = Rgb(sky->fogColor);
    l.fog_start = sky->fogStart;
    l.fog_end = sky->fogEnd;
    l.ambient = Rgb(sky->ambientColor);
    break;
  }
  bool have_sun = false;
  for (const Light* light : world.ComponentsOfType<Light>()) {
    if (!light->isActiveAndEnabled()) continue;
    const glm::vec3 color = Rgb(light->color) * light->intensity;
    if (light->lightType == "Directional") {
      // Later directional lights are dropped here, so they don't end up among the point lights.
      if (have_sun) continue;
      have_sun = true;
      l.sun_direction = light->transform().forward();
      sun = color;
      continue;
    }
    PointLight point;
    point.position = light->transform().position();
    point.direction = light->transform().forward();
    point.color = color;
    point.range = light->range;
    // A 60 degree spot stores cos(30), about 0.866. Types other than Directional and Spot keep the
    // default cutoff.
    if (light->lightType == "Spot")
      point.cos_cutoff = std::cos(glm::radians(light->spotAngle * 0.5f));
    l.lights.push_back(point);
  }
  // The level scales whichever sun won, and the ambient light, but not the point and spot lights.
  l.sun_color = sun * level;
  l.ambient *= level;
  return scene;
}

Lighting SceneLighting::ForEye(const glm::vec3& eye) const {
  Lighting view = lighting;
  if (view.lights.size() > static_cast<size_t>(kMaxPointLights)) {
    // Only the nearest kMaxPointLights need to be in order, since the rest are cut off next.
    std::partial_sort(view.lights.begin(), view.lights.begin() + kMaxPointLights, view.lights.end(),
                      [&](const PointLight& a, const PointLight& b) {
                        return glm::distance(a.position, eye) < glm::distance(b.position, eye);
                      });
    view.lights.resize(kMaxPointLights);
  }
  return view;
}

}  // namespace engine
