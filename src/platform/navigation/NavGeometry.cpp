/*
 * Collects what a navmesh build reads: surface boxes turned into outward-facing triangles, and
 * obstacle bounds kept beside them. GatherNavGeometry walks the world's surfaces and then its
 * obstacles, while the box and ancestry helpers also serve other callers.
 */
#include "platform/navigation/NavGeometry.h"

#include <glm/geometric.hpp>

#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

// Faces of a box as corner quads (see AddBox for the corner order).
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                              {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

}  // namespace

// The index counts vertices, not floats: with six floats stored, the new vertex makes nine and
// gets 9 / 3 - 1 = 2.
int NavGeometry::AddVertex(const glm::vec3& v) {
  vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  return static_cast<int>(vertices_.size() / 3 - 1);
}

void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  // A braced list is evaluated left to right, so the indices keep the order a, b, c and with it
  // the winding. Triangles share no vertices.
  triangles_.insert(triangles_.end(), {AddVertex(a), AddVertex(b), AddVertex(c)});
}

void NavGeometry::AddBox(const std::array<glm::vec3, 8>& corners) {
  glm::vec3 middle{0.0f};
  for (const glm::vec3& corner : corners) middle += corner / 8.0f;
  for (const auto& face : kFaces) {
    const glm::vec3 a = corners[face[0]], b = corners[face[1]], c = corners[face[2]],
                    d = corners[face[3]];
    // Recast takes a triangle as walkable from its winding: faces must point out of the box.
    const glm::vec3 normal = glm::cross(b - a, c - a);
    // The midpoint of the diagonal a-c is the face's centre. On an unmirrored unit cube, face {0,
    // 2, 6, 4} has normal (1, 0, 0) but its centre lies at x = -0.5: the dot product is -0.5, so
    // the triangles are flipped. Testing world corners also covers mirrored transforms.
    if (glm::dot(normal, (a + c) * 0.5f - middle) >= 0.0f) {
      AddTriangle(a, b, c);
      AddTriangle(a, c, d);
    } else {
      AddTriangle(a, c, b);
      AddTriangle(a, d, c);
    }
  }
}

std::array<glm::vec3, 8> BoxCorners(const Transform& transform, const glm::vec3& center,
                                    const glm::vec3& size) {
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // Bit by bit, i = 5 gives (+0.5, -0.5, +0.5).
    const glm::vec3 sign{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f};
    corners[i] = transform.TransformPoint(center + sign * size);
  }
  return corners;
}

bool AtOrBelow(const GameObject& object, const GameObject* root) {
  for (const GameObject* at = &object; root && at; at = at->parent()) {
    if (at == root) return true;
  }
  return false;
}

NavGeometry GatherNavGeometry(const World& world, const GameObject* except) {
  NavGeometry geometry;
  for (const NavMeshSurface* surface : world.ComponentsOfType<NavMeshSurface>()) {
    if (surface->isActiveAndEnabled()) geometry.AddBox(surface->Corners());
  }
  for (const NavMeshObstacle* obstacle : world.ComponentsOfType<NavMeshObstacle>()) {
    // Without an `except`, AtOrBelow is false and each carving obstacle is added.
    if (obstacle->carving() && !AtOrBelow(obstacle->gameObject(), except)) {
      geometry.AddObstacle(obstacle->cutBounds());
    }
  }
  return geometry;
}

}  // namespace engine
