# Cross-promotion tests of game_tests: the panel, the icon and the feed over a local server.
target_sources(game_tests PRIVATE
  promo/PromoFeedTest.cpp
  promo/PromoPanelTest.cpp
  promo/PromoViewsTest.cpp
)
