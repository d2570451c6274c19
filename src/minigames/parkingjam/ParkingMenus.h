#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

namespace engine {
class Text;
}

// The parking-jam splash: a short wait, then the parking menu.
class SplashParking : public engine::Component {
 public:
  std::string makerURL;  // the maker's site

  void Start() override;
  void OpenVexaloom();

 private:
  engine::Sequence Run();
};

// The parking-jam menu: the player's level and the way onto the board.
class MenuManagerParking : public engine::Component {
 public:
  std::string MoreGamesURL, RateUsURL;
  engine::Ref<engine::Text> LevelText;

  void Start() override;
  void LoadGame();
  void MoreGames();
  void RateUs();
};
