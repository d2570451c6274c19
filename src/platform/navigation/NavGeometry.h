#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class World;

// An axis-aligned box in world space, metres.
struct NavBounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

// The input of a navmesh build: walkable triangles (any solid geometry; only faces flat enough
// become walkable) and obstacle boxes cut out of the walkable area.
class NavGeometry {
 public:
  // A box by its eight world-space corners, corner i at (i&1 ? +x : -x, i&2 ? +y : -y,
  // i&4 ? +z : -z) of the box's own axes.
  void AddBox(const std::array<glm::vec3, 8>& corners);
  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  void AddObstacle(const NavBounds& bounds) { obstacles_.push_back(bounds); }
  void ClearObstacles() { obstacles_.clear(); }
  void SetObstacles(std::vector<NavBounds> obstacles) { obstacles_ = std::move(obstacles); }

  bool empty() const { return triangles_.empty(); }
  const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
  const std::vector<int>& triangles() const { return triangles_; }  // 3 indices per triangle
  const std::vector<NavBounds>& obstacles() const { return obstacles_; }

 private:
  int AddVertex(const glm::vec3& v);
  std::vector<float> vertices_;
  std::vector<int> triangles_;
  std::vector<NavBounds> obstacles_;
};

// The box corners of `center` ± `size`/2 in the local space of an object, in world space.
std::array<glm::vec3, 8> BoxCorners(const Transform& transform, const glm::vec3& center,
                                    const glm::vec3& size);
// Whether `object` is `root` or below it; false without a root.
bool AtOrBelow(const GameObject& object, const GameObject* root);
// The active surfaces and obstacles of the world, leaving out the obstacles on `except` and below
// it (a vehicle planning its own route must not see its own cut).
NavGeometry GatherNavGeometry(const World& world, const GameObject* except = nullptr);

}  // namespace engine
