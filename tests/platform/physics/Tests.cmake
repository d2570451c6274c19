# physics tests of platform_tests.
target_sources(platform_tests PRIVATE
  platform/physics/CollisionTest.cpp
  platform/physics/DeterminismTest.cpp
  platform/physics/PhysicsSceneFileTest.cpp
  platform/physics/QueryTest.cpp
  platform/physics/RigidbodyTest.cpp
  platform/physics/TerrainTest.cpp
  platform/physics/TriggerTest.cpp
)
