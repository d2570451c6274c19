# Cross-promotion: the promo feed, the menu's promo panel and the in-level icon.
if(NOT TARGET pugixml::pugixml)
  find_package(pugixml REQUIRED)
endif()
target_sources(game PRIVATE
  promo/MenuAdPage.cpp
  promo/PromoFeed.cpp
  promo/PromoTypes.cpp
  promo/ShowInGameIcon.cpp
  promo/XMLReader.cpp
)
target_link_libraries(game PUBLIC pugixml::pugixml)
