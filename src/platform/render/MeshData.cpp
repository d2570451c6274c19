/*
 * Merges triangle meshes and gives finished ones an id and a bounding radius.
 */
#include "platform/render/MeshData.h"

#include <algorithm>
#include <atomic>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

void MeshData::Append(const MeshData& other, const glm::mat4& transform, const glm::vec4& color) {
  // Indices shift past the vertices already here: with 4 present, index 2 becomes 6.
  const auto base = static_cast<uint32_t>(vertices.size());
  // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
  const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (Vertex v : other.vertices) {
    v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
    v.normal = glm::normalize(normal_matrix * v.normal);
    v.color *= color;
    vertices.push_back(v);
  }
  for (uint32_t index : other.indices) indices.push_back(base + index);
}

Mesh MakeMesh(MeshData data) {
  Mesh mesh;
  mesh.id = NextMeshId();
  for (const Vertex& v : data.vertices)
    mesh.radius = std::max(mesh.radius, glm::length(v.position));
  mesh.data = std::move(data);
  return mesh;
}

uint64_t NextMeshId() {
  // Starts at 1, so no mesh shares the 0 of a default Mesh.
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace engine
