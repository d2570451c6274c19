# Parking-jam board scene behaviours.
target_sources(game PRIVATE
  minigames/parkingjam/GameManagerParking.cpp
  minigames/parkingjam/JamLot.cpp
  minigames/parkingjam/LotPieces.cpp
  minigames/parkingjam/ParkingJamTypes.cpp
  minigames/parkingjam/ParkingMenus.cpp
  minigames/parkingjam/PlayerControl.cpp
  minigames/parkingjam/ScreenRay.cpp
  minigames/parkingjam/SwipeControl.cpp
)
