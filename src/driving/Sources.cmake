#// clang-format off
# City scene behaviours: controller, HUD, bus, stops, finish, coins.
target_sources(game PRIVATE
  driving/BusHudButtons.cpp
  driving/DrivingScene.cpp
  driving/DrivingTypes.cpp
  driving/SceneWeather.cpp
  driving/guide/CityGuideFeed.cpp
  driving/guide/GoalGuide.cpp
  driving/guide/GuideTypes.cpp
  driving/guide/LevelRoots.cpp
  driving/guide/RacePosition.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/Scene.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CityController.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/BusBehaviours.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/StopBehaviours.cmake)
