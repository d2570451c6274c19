# Ad manager tests of game_tests.
target_sources(game_tests PRIVATE
  ads/AdFormatsTest.cpp
  ads/AdNetworkDoubleTest.cpp
  ads/AdsSettingsTest.cpp
  ads/ConsentTest.cpp
  ads/MainThreadHandoffTest.cpp
  ads/RemoteValuesTest.cpp
  ads/SendScheduleTest.cpp
  ads/WebServicesTest.cpp
)
