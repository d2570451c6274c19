#// clang-format off
# City scene tests of game_tests.
include(${CMAKE_CURRENT_LIST_DIR}/Scene.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CityController.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/BusBehaviours.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/StopBehaviours.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Bot.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Hud.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/World.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Golden.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/guide/Tests.cmake)
