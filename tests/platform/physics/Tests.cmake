# physics tests of platform_tests.
target_sources(platform_tests PRIVATE
  platform/physics/CollisionTest.cpp
  platform/physics/DeterminismTest.cpp
  platform/physics/PhysicsSceneFileTest.cpp
  platform/physics/PortableMathTest.cpp
  platform/physics/QueryTest.cpp
  platform/physics/RigidbodyTest.cpp
  platform/physics/TerrainTest.cpp
  platform/physics/TriggerTest.cpp
)
target_compile_definitions(platform_tests PRIVATE
                           BUSGAME_GOLDEN_DIR="${CMAKE_CURRENT_SOURCE_DIR}/golden")
