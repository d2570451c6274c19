/*
 * Builds a Bullet triangle mesh from a collider's vertex and index lists and checks that the
 * indices fit. The shape owns scaled copies of both lists, so later edits to the component's lists
 * do not reach a shape already built.
 */
#include "platform/physics/MeshCollider.h"

#include <fmt/format.h>

#include "platform/physics/BulletMath.h"

namespace engine {
namespace {

// The mesh keeps its own copy of the triangles: Bullet only points at them.
struct TriangleData {
  std::vector<btVector3> points;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;

  TriangleData(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
               const glm::vec3& scale)
      : indices(triangles) {
    points.reserve(vertices.size());
    // The scale is baked into the points with its sign, so a negative scale mirrors the mesh.
    for (const glm::vec3& v : vertices) points.push_back(ToBullet(v * scale));
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(points.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
    // btVector3 holds four floats, so the stride is its full size rather than that of three
    // floats.
    mesh.m_vertexStride = sizeof(btVector3);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    // array keeps the raw pointers set above, so points and indices must not be resized after
    // this.
    array.addIndexedMesh(mesh, PHY_INTEGER);
  }
};

// Bases are built in order: the data exists before Bullet builds its tree over it.
class OwnedMeshShape : private TriangleData, public btBvhTriangleMeshShape {
 public:
  OwnedMeshShape(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                 const glm::vec3& scale)
      : TriangleData(vertices, triangles, scale), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const {
  return std::make_unique<OwnedMeshShape>(vertices, triangles, scale);
}

std::optional<std::string> MeshCollider::Problem() const {
  // Six indices make two triangles; seven are refused.
  if (triangles.empty() || triangles.size() % 3 != 0) {
    return fmt::format(
        "field \"triangles\": expected a non-empty list of vertex indices, three "
        "per triangle, got {}",
        triangles.size());
  }
  for (size_t i = 0; i < triangles.size(); ++i) {
    // Bullet reads the points by these indices without a bounds check. With 4 vertices, index 3
    // passes and 4 is refused.
    if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size()) {
      return fmt::format("field \"triangles\", entry {}: expected a vertex index 0..{}, got {}", i,
                         static_cast<long>(vertices.size()) - 1, triangles[i]);
    }
  }
  return std::nullopt;
}

}  // namespace engine
