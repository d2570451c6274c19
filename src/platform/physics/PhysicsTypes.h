#pragma once

namespace engine {

class TypeRegistry;

// Registers the physics components (Rigidbody, BoxCollider, SphereCollider, CapsuleCollider,
// MeshCollider, TerrainCollider) for scene files.
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace engine
