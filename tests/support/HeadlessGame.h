#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ads/GameServices.h"
#include "platform/app/Engine.h"

// A headless game as the automation console sees it: fresh statics (a new "process"), an
// in-memory store unless a file is given, the project's content, online, 2048 MB of memory.
class HeadlessGame {
 public:
  explicit HeadlessGame(engine::EngineConfig config = DefaultConfig());

  static engine::EngineConfig DefaultConfig();

  // Runs one console line and returns the reply as the console prints it.
  std::string Run(const std::string& line);
  // Runs one console line and fails the test unless the reply starts with "ok".
  std::string Ok(const std::string& line);

  engine::Engine& engine() { return *engine_; }
  // The game's services the engine was made with (the game's own unless the config brought
  // others); a test may change them before the engine uses them.
  BusGameServices& services() { return *services_; }

  // From boot into the menu as a player comes in: the splash's 6 s of game time, with the
  // app-open ad it shows (which holds the game behind it) closed at once, then the menu's first
  // second.
  void PassSplash();
  // Plays `seconds` as a player who closes every interstitial and app-open ad the moment it
  // shows (the game holds behind a full-screen ad); a rewarded video is left for the test.
  void PlayClosingAds(double seconds);

 private:
  std::shared_ptr<BusGameServices> services_;
  std::unique_ptr<engine::Engine> engine_;
};

std::filesystem::path ContentDir();
