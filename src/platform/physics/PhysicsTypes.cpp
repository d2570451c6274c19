/*
 * Ties the names used in scene files to the physics component classes and their fields. The shared
 * collider fields are added by one template, which hands back its builder so that each collider
 * type can chain its own fields after them. The names are separate strings, so renaming a C++
 * member does not rename its field.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
namespace {

// The fields every collider shares.
template <class T>
TypeBuilder<T> RegisterCollider(TypeRegistry& types, const std::string& name) {
  TypeBuilder<T> builder = types.Register<T>(name);
  // isTrigger and center belong to Collider, so &T::isTrigger is a pointer to a Collider member;
  // the field type is spelled out here instead of being deduced.
  builder.template Optional<bool>("isTrigger", &T::isTrigger)
      .template Optional<glm::vec3>("center", &T::center);
  return builder;
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& types) {
  types.Register<Rigidbody>("Rigidbody")
      .Single()
      .Optional("mass", &Rigidbody::mass)
      .Optional("useGravity", &Rigidbody::useGravity)
      .Optional("isKinematic", &Rigidbody::isKinematic)
      .Optional("drag", &Rigidbody::drag)
      .Optional("angularDrag", &Rigidbody::angularDrag)
      .Optional("freezeRotationX", &Rigidbody::freezeRotationX)
      .Optional("freezeRotationY", &Rigidbody::freezeRotationY)
      .Optional("freezeRotationZ", &Rigidbody::freezeRotationZ);
  RegisterCollider<BoxCollider>(types, "BoxCollider").Optional("size", &BoxCollider::size);
  RegisterCollider<SphereCollider>(types, "SphereCollider")
      .Optional("radius", &SphereCollider::radius);
  // The class defaults, radius 0.5, height 2 and direction 1, pass CapsuleCollider::Problem by
  // themselves.
  RegisterCollider<CapsuleCollider>(types, "CapsuleCollider")
      .Optional("radius", &CapsuleCollider::radius)
      .Optional("height", &CapsuleCollider::height)
      .Optional("direction", &CapsuleCollider::direction);
  // The default empty triangles list fails MeshCollider::Problem, so a mesh takes part in the
  // simulation only once its data is filled in.
  RegisterCollider<MeshCollider>(types, "MeshCollider")
      .Field("vertices", &MeshCollider::vertices)
      .Field("triangles", &MeshCollider::triangles);
  RegisterCollider<TerrainCollider>(types, "TerrainCollider")
      .Field("columns", &TerrainCollider::columns)
      .Field("rows", &TerrainCollider::rows)
      .Optional("cellSize", &TerrainCollider::cellSize)
      .Field("heights", &TerrainCollider::heights);
}

}  // namespace engine
