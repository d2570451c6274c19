# Physics sources of the platform library (Bullet). Bullet's own CMake config sets relative include
# paths and is broken: pkg-config finds it.
if(NOT TARGET PkgConfig::BULLET)
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
endif()
target_sources(platform PRIVATE
  platform/physics/BoxCollider.cpp
  platform/physics/CapsuleCollider.cpp
  platform/physics/Collider.cpp
  platform/physics/ContactTracker.cpp
  platform/physics/MeshCollider.cpp
  platform/physics/PhysicsTypes.cpp
  platform/physics/PhysicsWorld.cpp
  platform/physics/PortableMath.cpp
  platform/physics/Rigidbody.cpp
  platform/physics/SphereCollider.cpp
  platform/physics/StateHash.cpp
  platform/physics/TerrainCollider.cpp
)
target_link_libraries(platform PRIVATE PkgConfig::BULLET)
