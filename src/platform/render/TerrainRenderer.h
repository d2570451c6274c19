#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

struct Mesh;

// Draws the height-field of the TerrainCollider on the same object, from the same heights, so
// what the wheels touch is what the player sees. Each sample is painted with a palette entry
// (grass, dirt track, rock, lake bed...); the triangles between samples blend their colours.
class TerrainRenderer : public Component {
 public:
  std::vector<glm::vec3> palette{{0.35f, 0.55f, 0.25f}};  // linear RGB, 0..1
  std::vector<int> paint;  // palette index per sample, row after row; empty: all entry 0

  // The mesh in the object's own space; rebuilt when the collider's grid changed size.
  const Mesh* BuiltMesh();

 private:
  std::shared_ptr<Mesh> mesh_;
  size_t built_samples_ = 0;
};

}  // namespace engine
