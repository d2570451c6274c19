#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/MeshData.h"
#include "platform/render/Texture.h"

namespace engine {

// What one frame draws, built on the CPU from the scene and handed to a renderer. Plain data:
// a renderer draws it and keeps nothing but its GPU copies of meshes and textures.

struct DrawInstance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};  // tint, multiplies the mesh's vertex colours
};

// Every instance of one mesh with one texture: a single instanced draw call.
struct DrawBatch {
  const Mesh* mesh = nullptr;
  const Texture* texture = nullptr;  // nullptr: vertex colours only
  bool unlit = false;                // lines, sparks and confetti ignore the lights
  std::vector<DrawInstance> instances;
};

struct PointLight {
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 color{1.0f};  // already times intensity
  float range = 10.0f;    // metres; the light fades to nothing there
  float cos_cutoff = -2;  // spot cone as the cosine of its half angle; below -1: a point light
};

struct Lighting {
  glm::vec3 sun_direction{-0.3f, -1.0f, -0.4f};  // the way the light travels
  glm::vec3 sun_color{1.0f};                     // times intensity
  glm::vec3 ambient{0.35f};
  glm::vec3 fog_color{0.7f, 0.8f, 0.9f};
  float fog_start = 0;  // metres from the eye; fog_end <= fog_start means no fog
  float fog_end = 0;
  std::vector<PointLight> lights;  // the nearest few are used
};

// A colour-grading pass, applied to every pixel of a view (the clear colour included).
struct Grading {
  bool enabled = false;
  float exposure = 1;    // multiplies the colour
  float contrast = 1;    // around mid grey
  float saturation = 1;  // 0 grey, 1 unchanged
  glm::vec3 tint{1.0f};
};

enum class ClearMode { Color, DepthOnly, None };

// One camera's pass, drawn into its rectangle of the frame (fractions of the frame, from the
// bottom left, as GL counts).
struct RenderView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec4 viewport{0, 0, 1, 1};  // x, y, width, height
  ClearMode clear = ClearMode::Color;
  glm::vec4 clear_color{0, 0, 0, 1};
  bool draws_geometry = true;  // false: the view only clears (a far clip of 0)
  Lighting lighting;
  Grading grading;
  std::vector<DrawBatch> batches;
};

struct RenderFrame {
  std::vector<RenderView> views;  // in drawing order (camera depth, lowest first)
};

}  // namespace engine
