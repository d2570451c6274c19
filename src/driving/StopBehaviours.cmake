#// clang-format off
target_sources(game PRIVATE
  driving/StopTypes.cpp
  driving/BoardPassengersTrigger.cpp
  driving/BusStop.cpp
  driving/CutSceneBus.cpp
  driving/DropOffPassenger.cpp
  driving/Finish.cpp
  driving/Passenger.cpp
  driving/StopCollider.cpp
)
