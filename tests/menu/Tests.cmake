#// clang-format off
# Menu scene tests of game_tests: profile, garage, modes and levels.
target_sources(game_tests PRIVATE
  menu/GarageTest.cpp
  menu/MenuViewsTest.cpp
  menu/MenuWalkTest.cpp
  menu/ModesTest.cpp
  menu/OffersTest.cpp
  menu/ProfileTest.cpp
  menu/SettingsTest.cpp
  menu/SplashTest.cpp
)
