#// clang-format off
target_sources(game_tests PRIVATE
  driving/CareerFlowTest.cpp
  driving/CityHudTest.cpp
  driving/CityModesFlowTest.cpp
  driving/CityViewsTest.cpp
  driving/CareerRoundTripTest.cpp
)
