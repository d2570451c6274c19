/*
 * Builds the unit meshes for the named shapes as vertices plus triangle indices. The Make
 * functions start from an empty mesh and, except for the sphere, add to it with AddQuad, AddBand
 * and AddDisc, which offset their indices by the vertices already there, so pieces can be joined
 * in any order. Triangles are wound counter-clockwise seen from outside, and vertex colours are
 * white so that a tint shows unchanged.
 */
#include "platform/render/Primitives.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A flat quad from four corners given counter-clockwise seen from the side `normal` points to.
void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  // The corners run from bottom left, and v grows downwards: `a` gets (0, 1) and `d`, above it,
  // (0, 0).
  const glm::vec2 uvs[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const glm::vec3 corners[] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) mesh.vertices.push_back({corners[i], normal, glm::vec4(1), uvs[i]});
  // Two triangles sharing the diagonal from a to c.
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Angle 0 points to +Z and a quarter turn to +X, which is counter-clockwise seen from above. The
// winding in AddDisc and AddBand depends on this direction.
glm::vec3 Ring(float angle, float radius, float y) {
  return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// A flat disc at height y facing up (+1) or down (-1).
void AddDisc(MeshData& mesh, int segments, float y, float facing) {
  const auto centre = static_cast<uint32_t>(mesh.vertices.size());
  const glm::vec3 normal(0, facing, 0);
  mesh.vertices.push_back({{0, y, 0}, normal, glm::vec4(1), {0.5f, 0.5f}});
  // One vertex more than there are segments: the last repeats the first, so the index loop needs
  // no wrap-around.
  for (int i = 0; i <= segments; ++i) {
    const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 p = Ring(angle, 0.5f, y);
    mesh.vertices.push_back({p, normal, glm::vec4(1), {p.x + 0.5f, p.z + 0.5f}});
  }
  for (int i = 0; i < segments; ++i) {
    const uint32_t a = centre + 1 + i, b = centre + 2 + i;
    // Seen from below the ring runs clockwise, so the downward disc swaps two corners to face
    // outwards.
    if (facing > 0) {
      mesh.indices.insert(mesh.indices.end(), {centre, a, b});
    } else {
      mesh.indices.insert(mesh.indices.end(), {centre, b, a});
    }
  }
}

// The side of a cylinder or cone: a band from radius `bottom` at y=-0.5 to `top` at y=+0.5.
void AddBand(MeshData& mesh, int segments, float bottom, float top) {
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  // The band is 1 high, so the difference in radius is the slope itself. A cylinder gets 0 and
  // level normals; the cone gets 0.5, which normalizes to about 0.89 outwards and 0.45 up.
  const float slope = bottom - top;  // outward lean of the normal per unit height
  // The seam is stored twice, with u = 0 and u = 1. Sharing it would run the whole texture
  // backwards across the last segment.
  for (int i = 0; i <= segments; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    const float angle = kTau * u;
    const glm::vec3 normal = glm::normalize(glm::vec3(std::sin(angle), slope, std::cos(angle)));
    mesh.vertices.push_back({Ring(angle, bottom, -0.5f), normal, glm::vec4(1), {u, 1}});
    mesh.vertices.push_back({Ring(angle, top, 0.5f), normal, glm::vec4(1), {u, 0}});
  }
  for (int i = 0; i < segments; ++i) {
    // Vertices alternate bottom and top: a is bottom, a + 1 top, a + 2 and a + 3 the next pair. On
    // a cone the top ones coincide at the tip, so the second triangle has no area.
    const uint32_t a = base + 2 * i;
    mesh.indices.insert(mesh.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
}

}  // namespace

std::optional<PrimitiveShape> PrimitiveFromName(const std::string& name) {
  if (name == "box") return PrimitiveShape::Box;
  if (name == "cylinder") return PrimitiveShape::Cylinder;
  if (name == "sphere") return PrimitiveShape::Sphere;
  if (name == "cone") return PrimitiveShape::Cone;
  if (name == "plane") return PrimitiveShape::Plane;
  return std::nullopt;
}

// Must list the same names as PrimitiveFromName, since error messages show it.
const char* PrimitiveNames() { return "box, cylinder, sphere, cone, plane"; }

MeshData MakePrimitive(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box:
      return MakeBox();
    case PrimitiveShape::Cylinder:
      return MakeCylinder();
    case PrimitiveShape::Sphere:
      return MakeSphere();
    case PrimitiveShape::Cone:
      return MakeCone();
    case PrimitiveShape::Plane:
      return MakePlane();
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return MakeBox();
}

// The faces share no corners, as each needs its own normal: 24 vertices and 36 indices.
MeshData MakeBox() {
  MeshData mesh;
  const float h = 0.5f;
  AddQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  AddQuad(mesh, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  AddQuad(mesh, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  AddQuad(mesh, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  AddQuad(mesh, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  AddQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  return mesh;
}

// The rim is stored in both the band and the disc, which keeps the edge sharp. It takes at least 3
// segments to enclose a volume; 16 give 70 vertices and 64 triangles.
MeshData MakeCylinder(int segments) {
  MeshData mesh;
  AddBand(mesh, segments, 0.5f, 0.5f);
  AddDisc(mesh, segments, 0.5f, 1);
  AddDisc(mesh, segments, -0.5f, -1);
  return mesh;
}

MeshData MakeCone(int segments) {
  MeshData mesh;
  AddBand(mesh, segments, 0.5f, 0.0f);
  AddDisc(mesh, segments, -0.5f, -1);
  return mesh;
}

// Rows run from the +Y pole (v = 0) down to the -Y pole, with the seam column doubled: 8 rings and
// 12 segments make 9 * 13 = 117 vertices. On a unit sphere the normal is also the direction of the
// point, so halving it gives the position.
MeshData MakeSphere(int rings, int segments) {
  MeshData mesh;
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float polar = std::numbers::pi_v<float> * v;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 normal(std::sin(polar) * std::sin(kTau * u), std::cos(polar),
                             std::sin(polar) * std::cos(kTau * u));
      mesh.vertices.push_back({normal * 0.5f, normal, glm::vec4(1), {u, v}});
    }
  }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // b lies straight below a in the next row. In the rows at the poles one triangle of each
      // pair shrinks to almost nothing.
      const uint32_t a = r * stride + s, b = a + stride;
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  return mesh;
}

// One-sided: from below its triangles are wound clockwise.
MeshData MakePlane() {
  MeshData mesh;
  AddQuad(mesh, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1, 0});
  return mesh;
}

}  // namespace engine
