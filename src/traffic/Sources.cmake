#// clang-format off
# Traffic and pedestrians: node paths and their followers, stop zones, highway cars, people.
target_sources(game PRIVATE
  traffic/CarPath.cpp
  traffic/CarPathFollowing.cpp
  traffic/HighwayTarffic.cpp
  traffic/NodeScript.cpp
  traffic/PathRules.cpp
  traffic/Pedestrian.cpp
  traffic/TrafficController.cpp
  traffic/TrafficPhysicsRange.cpp
  traffic/TrafficTypes.cpp
)
