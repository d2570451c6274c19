#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/window/SdlWindow.h"
#include "support/HeadlessGame.h"
#include "support/LeakCheckPause.h"

// Pixels as the tests read them.
struct Rgb {
  int r, g, b;
};

inline bool Near(Rgb c, Rgb want, int slack = 30) {
  return std::abs(c.r - want.r) <= slack && std::abs(c.g - want.g) <= slack &&
         std::abs(c.b - want.b) <= slack;
}

// The share of pixels in a box (fractions of the frame) that pass `match`.
template <class Match>
double Share(const engine::Image& image, float x0, float y0, float x1, float y1, Match match) {
  int hits = 0, all = 0;
  for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y) {
    for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x) {
      const uint8_t* p = image.Pixel(x, y);
      hits += match(Rgb{p[0], p[1], p[2]}) ? 1 : 0;
      ++all;
    }
  }
  return all ? double(hits) / all : 0.0;
}

// The share of pixels in a box near one colour.
inline double Share(const engine::Image& image, float x0, float y0, float x1, float y1, Rgb want) {
  return Share(image, x0, y0, x1, y1, [want](Rgb c) { return Near(c, want); });
}

// The game drawn through SDL's offscreen driver (no display needed) into a 640x360 window,
// booted; skips where no GL context can be made. Shot() keeps each frame as a PNG in the
// temporary folder for a look by eye.
class OffscreenGame : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = engine::SdlWindow::Open("busgame test", 640, 360);
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context";
    engine::EngineConfig config = HeadlessGame::DefaultConfig();
    config.window = window_.get();
    game_.emplace(config);
    ASSERT_FALSE(game_->engine().Boot().has_value());
  }

  engine::Image Shot(const std::string& name) {
    const auto file = std::filesystem::temp_directory_path() / (name + ".png");
    EXPECT_FALSE(game_->engine().Screenshot(file).has_value());
    return game_->engine().renderer().ReadFrame();
  }

  const LeakCheckPause pause_;  // the GL driver's own blocks; declared first, lifted last
  std::unique_ptr<engine::SdlWindow> window_;
  std::optional<HeadlessGame> game_;
};
