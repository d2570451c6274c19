#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/render/Primitives.h"

namespace engine {

// One primitive of a model, placed in the model's space (metres, Euler degrees as the scene
// files use them). Named parts let game code find the wheels, the door and the lamps.
struct ModelPart {
  std::string name;
  PrimitiveShape shape = PrimitiveShape::Box;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  glm::vec3 size{1.0f};
  glm::vec4 color{1.0f};
};

// A model authored as data: a list of painted primitives.
struct Model {
  std::string name;
  std::vector<ModelPart> parts;

  // The first part of that name, or nullptr.
  const ModelPart* FindPart(const std::string& part) const;
  // Every part whose name starts with `prefix` ("wheel" finds all four wheels).
  std::vector<const ModelPart*> PartsStartingWith(const std::string& prefix) const;
};

// The part's primitive moved into model space (normals included), painted its colour.
MeshData BuildPartMesh(const ModelPart& part);
MeshData BuildModelMesh(const Model& model);

}  // namespace engine
