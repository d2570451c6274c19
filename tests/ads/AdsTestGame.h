#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/log/Log.h"
#include "support/HeadlessGame.h"

// A private copy of the game's content and a folder for the store and the event log, so a test
// can change settings files and play several launches on one store.
class AdsSandbox {
 public:
  AdsSandbox() {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() /
            fmt::format("ads-test-{:08x}{:08x}", random(), random());
    std::filesystem::create_directories(root_ / "data");
    std::filesystem::copy(ContentDir(), content(), std::filesystem::copy_options::recursive);
  }
  ~AdsSandbox() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  AdsSandbox(const AdsSandbox&) = delete;
  AdsSandbox& operator=(const AdsSandbox&) = delete;

  std::filesystem::path content() const { return root_ / "content"; }
  std::filesystem::path data() const { return root_ / "data"; }

  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(content() / relative, std::ios::trunc) << text;
  }
  std::string Read(const std::filesystem::path& file) const {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Replaces the first `from` in a content file with `to`; fails the test if it is not there.
  void Edit(const std::string& relative, const std::string& from, const std::string& to) const {
    std::string text = Read(content() / relative);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << relative << " lacks " << from;
    Write(relative, text.replace(at, from.size(), to));
  }

  // One launch of the game on this sandbox, booted into the splash scene.
  std::unique_ptr<HeadlessGame> Launch(int memory_mb = 2048) const {
    engine::EngineConfig config = HeadlessGame::DefaultConfig();
    config.content_dir = content();
    config.prefs_file = data() / "prefs.sqlite";
    config.device.memory_mb = memory_mb;
    auto game = std::make_unique<HeadlessGame>(config);
    EXPECT_FALSE(game->engine().Boot().has_value());
    return game;
  }

 private:
  std::filesystem::path root_;
};

// Log lines so far that contain `text`.
inline int LogLines(const std::string& text) {
  const auto lines = engine::log::Recent();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(text) != std::string::npos;
  }));
}

// The value part of an "ok VALUE" reply.
inline std::string Value(const std::string& reply) {
  return reply.rfind("ok ", 0) == 0 ? reply.substr(3) : reply == "ok" ? "" : "(" + reply + ")";
}

// Seconds from boot until consent (with its first form), the network and every first load
// have answered, with the content's timings.
inline constexpr double kAdsReadySeconds = 3.0;

// The format on screen as `ads state` tells it: "none", "rewarded", ...
inline std::string OnScreen(HeadlessGame& game) {
  const std::string reply = game.Run("ads state");
  const std::string first = reply.substr(0, reply.find('\n'));
  return first.rfind("ok ", 0) == 0 ? first.substr(3) : "(" + first + ")";
}
