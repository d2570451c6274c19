# Overload-passenger mini-game: pick-up and drop levels, their loader and shared actors.
target_sources(game PRIVATE
  minigames/overload/BackToMenu.cpp
  minigames/overload/Gamemanager.cpp
  minigames/overload/GamemanagerLeaving.cpp
  minigames/overload/LevelContract.cpp
  minigames/overload/LevelObjects.cpp
  minigames/overload/LevelPieces.cpp
  minigames/overload/LossNotice.cpp
  minigames/overload/OneTouch.cpp
  minigames/overload/OverloadRules.cpp
  minigames/overload/OverloadTypes.cpp
  minigames/overload/SeatsLeft.cpp
  minigames/overload/audio.cpp
  minigames/overload/dropmanager.cpp
  minigames/overload/dropplayer.cpp
  minigames/overload/explode.cpp
  minigames/overload/ladders.cpp
  minigames/overload/levelloader.cpp
  minigames/overload/levelmanager.cpp
  minigames/overload/movecar.cpp
  minigames/overload/playerscript.cpp
  minigames/overload/sampletry.cpp
  minigames/overload/vehicle.cpp
  minigames/overload/winanim.cpp
)
