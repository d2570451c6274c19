# Menu scene behaviours: profile, modes and levels, garage, sounds.
target_sources(game PRIVATE
  menu/LevelManager.cpp
  menu/MenuTypes.cpp
  menu/StageRotation.cpp
  menu/UIManagerGarage.cpp
  menu/UIManagerModes.cpp
  menu/UIManagerOffers.cpp
  menu/UISoundController.cpp
)
