// busgame: the bus-driving game. In a window when a display exists, otherwise (or with
// --headless) on a deterministic clock, driven by the automation console.
#include <SDL.h>
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "GameTypes.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/window/SdlWindow.h"

namespace {

struct Options {
  bool headless = false;
  std::string script;
  double run_for = 10.0;
  engine::EngineConfig engine;
};

std::filesystem::path DefaultPrefsFile() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    return std::filesystem::path(data) / "busgame" / "prefs.sqlite";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "busgame" / "prefs.sqlite";
  }
  return "busgame-prefs.sqlite";
}

bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

int RunScript(engine::Engine& game, const std::string& script) {
  if (script == "-") return game.console().Run(std::cin, std::cout) ? 0 : 1;
  std::ifstream in(script);
  if (!in) {
    std::cout << "error: cannot read script " << script << std::endl;
    return 1;
  }
  return game.console().Run(in, std::cout) ? 0 : 1;
}

// Scene colours stand in for drawing until the renderer arrives.
engine::Color SceneColor(int index) {
  return index == 0 ? engine::Color{0.95f, 0.75f, 0.1f, 1} : engine::Color{0.1f, 0.35f, 0.6f, 1};
}

int RunWindowed(engine::Engine& game, engine::SdlWindow& window) {
  double last = window.Seconds();
  int shown_scene = -2;
  while (window.PollEvents() && !game.QuitRequested()) {
    const double now = window.Seconds();
    game.Frame(now - last, now - last);
    last = now;
    const int scene = game.scenes().activeSceneIndex();
    if (scene != shown_scene) {
      window.SetTitle(fmt::format("Bus Game - {}", game.scenes().activeSceneName()));
      shown_scene = scene;
    }
    window.Clear(SceneColor(scene));
    window.Present();
    if (const int fps = game.device().TargetFrameRate(); fps > 0) {
      const double spare = 1.0 / fps - (window.Seconds() - now);
      if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000));
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  options.engine.content_dir = BUSGAME_CONTENT_DIR;
  std::string prefs;
  int memory = -1;
  std::string model;
  bool offline = false;

  CLI::App app{"busgame: drive the bus"};
  app.add_flag("--headless", options.headless, "no window, sound or network; deterministic clock");
  app.add_option("--script", options.script, "console commands from FILE ('-' for stdin)");
  app.add_option("--prefs", prefs, "preference store file (':memory:' keeps none)");
  app.add_option("--content", options.engine.content_dir, "content folder")
      ->check(CLI::ExistingDirectory);
  app.add_option("--run-for", options.run_for, "headless without a script: seconds to play");
  app.add_option("--device-memory", memory, "report this much system memory (MB)");
  app.add_option("--device-model", model, "report this device model");
  app.add_flag("--offline", offline, "report no internet connection");
  CLI11_PARSE(app, argc, argv);

  if (prefs != ":memory:") {
    options.engine.prefs_file = prefs.empty() ? DefaultPrefsFile() : std::filesystem::path(prefs);
  }
  if (memory >= 0) options.engine.device.memory_mb = memory;
  if (!model.empty()) options.engine.device.model = model;
  if (offline) options.engine.device.online = false;
  const bool windowed = !options.headless && options.script.empty() && DisplayAvailable();
  if (!windowed) {
    options.engine.device.launch_browser = false;
    // Headless runs need no network: online unless told otherwise.
    if (!options.engine.device.online.has_value()) options.engine.device.online = true;
  }

  RegisterGameTypes(engine::Types());
  engine::Engine game(options.engine);
  if (auto fault = game.Boot()) engine::log::Error("start-up: " + *fault);

  if (!options.script.empty()) return RunScript(game, options.script);
  if (windowed) {
    if (auto window = engine::SdlWindow::Open("Bus Game", 1280, 720))
      return RunWindowed(game, *window);
    engine::log::Warn("no usable window: playing headless");
  }
  game.RunFrames(std::llround(options.run_for * 60));
  engine::log::Info(fmt::format("headless run ended after {} s in scene {} \"{}\"", options.run_for,
                                game.scenes().activeSceneIndex(), game.scenes().activeSceneName()));
  return 0;
}
