# Navigation sources of the platform library (Recast/Detour).
# Recast/Detour ships neither a CMake config nor a pkg-config file: find it by hand. GLOBAL so the
# benchmarks can link the bare library too.
if(NOT TARGET RecastNavigation::Recast)
  find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
  foreach(lib Recast Detour DetourCrowd DetourTileCache DebugUtils)
    find_library(${lib}_LIB ${lib} REQUIRED)
    add_library(RecastNavigation::${lib} UNKNOWN IMPORTED GLOBAL)
    set_target_properties(RecastNavigation::${lib} PROPERTIES IMPORTED_LOCATION "${${lib}_LIB}"
                          INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
  endforeach()
endif()

target_sources(platform PRIVATE
  platform/navigation/CrowdSettings.cpp
  platform/navigation/NavGeometry.cpp
  platform/navigation/NavMeshAgent.cpp
  platform/navigation/NavMeshBake.cpp
  platform/navigation/NavMeshBuilder.cpp
  platform/navigation/NavMeshConfig.cpp
  platform/navigation/NavMeshObstacle.cpp
  platform/navigation/NavMeshStore.cpp
  platform/navigation/NavMeshSurface.cpp
  platform/navigation/NavMeshTiles.cpp
  platform/navigation/Navigation.cpp
  platform/navigation/NavigationTypes.cpp
  platform/navigation/WaypointMover.cpp
)
target_link_libraries(platform PRIVATE
  RecastNavigation::Recast RecastNavigation::Detour RecastNavigation::DetourCrowd)
