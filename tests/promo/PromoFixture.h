#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "support/HeadlessGame.h"

// A headless game for the promo tests; with `network` its fetches go over libcurl.
class PromoGame {
 public:
  explicit PromoGame(bool network) : game_(Config(network)) {}

  static engine::EngineConfig Config(bool network) {
    engine::EngineConfig config = HeadlessGame::DefaultConfig();
    config.network = network;
    return config;
  }

  // Plays frames of game time until `done` holds; fetches take real time, so it also waits
  // (10 s of wall clock at most).
  bool AdvanceUntil(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      game_.Ok("advance 0.05");
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Log lines that contain `part`.
  static std::vector<std::string> LogLines(const std::string& part) {
    std::vector<std::string> lines;
    for (const std::string& line : engine::log::Recent()) {
      if (line.find(part) != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  engine::World& world() { return game_.engine().world(); }
  HeadlessGame& game() { return game_; }

 private:
  HeadlessGame game_;
};

inline std::string ReadContent(const std::string& relative) {
  std::ifstream in(ContentDir() / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
