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

// The parking-jam menu: the player's level, the way onto the board, and the way back to the bus
// game's menu (its home button, or the platform's back: Escape, a phone's back gesture).
class MenuManagerParking : public engine::Component {
 public:
  std::string MoreGamesURL, RateUsURL;
  engine::Ref<engine::Text> LevelText;

  void Start() override;
  void Update() override;
  void LoadGame();
  void Home();
  void MoreGames();
  void RateUs();
};
