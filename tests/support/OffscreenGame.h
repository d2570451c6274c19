#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// Keeps every loaded library that has thread-local storage (the GL driver the window brought
// in) loaded until the process ends. Closing the window would unload the driver, and the leak
// check at exit, which walks each thread's thread-local blocks, would then read the freed block
// of the unloaded driver: depending on what reused that memory, it crashes on it.
inline void PinThreadLocalLibraries() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_tls_modid != 0 && info->dlpi_name && *info->dlpi_name) {
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        }
        return 0;
      },
      &names);
  // Outside the walk: it holds the loader's lock, which dlopen takes too.
  for (const std::string& name : names)
    dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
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
    PinThreadLocalLibraries();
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
