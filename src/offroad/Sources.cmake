#// clang-format off
# Offroad scene behaviours: controller, the bus's zones, the cinematics, the walking passengers.
target_sources(game PRIVATE
  offroad/DropCollider.cpp
  offroad/LevelManagerOffroad.cpp
  offroad/OffRoadManager.cpp
  offroad/OffRoadManagerFlow.cpp
  offroad/OffroadCinematics.cpp
  offroad/OffroadGuideFeed.cpp
  offroad/OffroadSceneCheck.cpp
  offroad/OffroadTypes.cpp
  offroad/PickUpCollider.cpp
  offroad/PlayerOffRoad.cpp
  offroad/WalkBehaviour.cpp
)
