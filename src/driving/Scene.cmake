#// clang-format off
# The driving-scene kit: the pieces the city, offroad and fun controllers share.
target_sources(game PRIVATE
  driving/scene/AmbientLoop.cpp
  driving/scene/ChosenBus.cpp
  driving/scene/ChosenControl.cpp
  driving/scene/ControlScheme.cpp
  driving/scene/DrivingKeys.cpp
  driving/scene/FarClip.cpp
  driving/scene/HudCanvas.cpp
  driving/scene/LeaveScene.cpp
  driving/scene/PauseCover.cpp
  driving/scene/SteeringHud.cpp
  driving/scene/StoryPanel.cpp
  driving/scene/WatchVideoPopUp.cpp
)
