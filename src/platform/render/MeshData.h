#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// One corner of a triangle. Positions in metres in the mesh's own space; colour multiplies the
// renderer's tint, so a model keeps its painted parts under any tint.
struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec4 color{1.0f};
  glm::vec2 uv{0.0f};
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside

  size_t triangleCount() const { return indices.size() / 3; }
  // Appends `other` moved by `transform` (normals follow) and painted `color`.
  void Append(const MeshData& other, const glm::mat4& transform, const glm::vec4& color);
};

// A mesh the renderer can draw: the id keys its GPU copy, so a mesh is uploaded once.
struct Mesh {
  uint64_t id = 0;
  MeshData data;
  float radius = 0;  // metres from the mesh's origin to its farthest vertex: culling bounds
};

uint64_t NextMeshId();
// A drawable mesh with a fresh id and its bounds.
Mesh MakeMesh(MeshData data);

}  // namespace engine
