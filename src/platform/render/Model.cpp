/*
 * Finds parts of a model by name and bakes them into triangle meshes in model space.
 */
#include "platform/render/Model.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Transform.h"

namespace engine {

const ModelPart* Model::FindPart(const std::string& part) const {
  for (const ModelPart& candidate : parts) {
    if (candidate.name == part) return &candidate;
  }
  return nullptr;
}

// The pointers refer into `parts`, so they last only until that vector changes.
std::vector<const ModelPart*> Model::PartsStartingWith(const std::string& prefix) const {
  std::vector<const ModelPart*> found;
  for (const ModelPart& candidate : parts) {
    if (candidate.name.starts_with(prefix)) found.push_back(&candidate);
  }
  return found;
}

MeshData BuildPartMesh(const ModelPart& part) {
  // Read right to left: scale, rotate, then move. Unrotated, with size 2 and position 3 along x, a
  // point at 0.5 lands at 4.
  const glm::mat4 transform = glm::translate(glm::mat4(1.0f), part.position) *
                              glm::mat4_cast(QuatFromEulerDegrees(part.rotation)) *
                              glm::scale(glm::mat4(1.0f), part.size);
  MeshData mesh;
  mesh.Append(MakePrimitive(part.shape), transform, part.color);
  return mesh;
}

MeshData BuildModelMesh(const Model& model) {
  MeshData mesh;
  // BuildPartMesh has already placed and painted the part, so it is appended with an identity
  // transform and white.
  for (const ModelPart& part : model.parts)
    mesh.Append(BuildPartMesh(part), glm::mat4(1.0f), glm::vec4(1.0f));
  return mesh;
}

}  // namespace engine
