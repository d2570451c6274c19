// busgame: the bus-driving game. In a window when a display exists, otherwise (or with
// --headless) on a deterministic clock, driven by the automation console; with nothing else to
// do headless, the level bot plays a Career level and prints its steps.
#include <SDL.h>
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "GameTypes.h"
#include "bots/FunLevelBot.h"
#include "bots/HashedPlay.h"
#include "bots/JamBot.h"
#include "bots/LevelBot.h"
#include "bots/OffroadLevelBot.h"
#include "bots/OverloadBot.h"
#include "platform/app/Engine.h"
#include "platform/app/MainLoop.h"
#include "platform/app/PageHooks.h"
#include "platform/console/PageConsole.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/window/SdlWindow.h"

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

namespace {

struct Options {
  bool headless = false;
  std::string script;
  std::string screenshot;
  std::string scene;  // a scene to open after start-up instead of waiting for the splash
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

int RunScript(engine::Engine& game, const std::string& script) {
  if (script == "-") return game.console().Run(std::cin, std::cout) ? 0 : 1;
  std::ifstream in(script);
  if (!in) {
    std::cout << "error: cannot read script " << script << std::endl;
    return 1;
  }
  return game.console().Run(in, std::cout) ? 0 : 1;
}

// Writes the window's frame after a scripted or timed run; 1 when it could not.
int TakeScreenshot(engine::Engine& game, const std::string& file) {
  if (auto fault = game.Screenshot(file)) {
    engine::log::Error(*fault);
    return 1;
  }
  engine::log::Info("screenshot: " + file);
  return 0;
}

// --play Overload BUILD_INDEX: the overload bot plays a pick-up level, holding the finger at
// each bus for the frames of the grader's schedule of the first pick-up level (build index 7),
// and prints what each bus took and how the level ended; 0 when it was won.
int PlayOverload(engine::Engine& game, int build_index) {
  constexpr int kFirstLevel = 7, kLastLevel = 18;  // the scene table's overload levels
  if (build_index < kFirstLevel || build_index > kLastLevel) {
    std::cout << "error: --play Overload expects a build index " << kFirstLevel << ".."
              << kLastLevel << ", got " << build_index << std::endl;
    return 2;
  }
  OverloadBot bot(game);
  const OverloadBot::PickupRun run = bot.PlayPickup(build_index, {108, 220, 211});
  if (run.frames == 0) {
    std::cout << "error: build index " << build_index << " is not an overload pick-up level"
              << std::endl;
    return 2;
  }
  std::cout << "boarded:";
  for (const int passengers : run.boarded) std::cout << " " << passengers;
  std::cout << std::endl;
  const char* outcome = run.won        ? "won"
                        : run.exploded ? "exploded"
                        : run.lost     ? "lost"
                                       : "undecided";
  std::cout << fmt::format("[{:.2f} s] {}", static_cast<double>(run.frames) / 60.0, outcome)
            << std::endl;
  return run.won ? 0 : 1;
}

// --play MODE LEVEL: the level bot plays one city level; 0 when it won, 2 on a bad MODE or LEVEL.
// --play FunMode LEVEL: the fun bot plays one short level ("ch1".."st3").
// --play Offroad LEVEL, --play OffroadFree: the offroad bot plays a level or the free drive.
// --play ParkingJam LOT: the parking-jam bot clears lot 1..30 in the grader's fewest swipes.
// With --state-hash the last line is "state hash HEX", the fingerprint of the play.
int PlayLevel(engine::Engine& game, const std::vector<std::string>& play, bool state_hash) {
  if (play[0] == "OffroadFree")
    return OffroadLevelBot(game, std::cout).Play(OffroadLevelBot::kFreeMode);
  if (play.size() < 2) {
    std::cout << "error: --play " << play[0] << " expects a level too" << std::endl;
    return 2;
  }
  if (play[0] == "FunMode") {
    if (!FunLevelBot::IsLevel(play[1])) {
      std::cout << "error: --play FunMode expects a level ch1..ch3, g1..g3 or st1..st3, got \""
                << play[1] << "\"" << std::endl;
      return 2;
    }
    return FunLevelBot(game, std::cout).Play({play[1]});
  }
  int level = -1;
  try {
    level = std::stoi(play[1]);
  } catch (const std::exception&) {
  }
  if (play[0] == "Overload") return PlayOverload(game, level);
  if (play[0] == "ParkingJam") {
    if (level < 1 || level > JamBot::kLotCount) {
      std::cout << "error: --play ParkingJam expects a lot 1.." << JamBot::kLotCount << ", got \""
                << play[1] << "\"" << std::endl;
      return 2;
    }
    return JamBot(game, std::cout).Play(level);
  }
  if (play[0] == "Offroad") {
    if (level < 0 || level > 14) {
      std::cout << "error: --play Offroad expects a level 0..14, got \"" << play[1] << "\""
                << std::endl;
      return 2;
    }
    return OffroadLevelBot(game, std::cout).Play(level);
  }
  const std::optional<GameMode> mode = LevelBot::ModeNamed(play[0]);
  if (!mode || level < 0 || level > 14) {
    std::cout << "error: --play expects Career|Parking|Highway|Multiplayer|FreeDrive and a level "
                 "0..14, got \""
              << play[0] << " " << play[1] << "\"" << std::endl;
    return 2;
  }
  if (!state_hash) return LevelBot(game, std::cout).Play(*mode, level);
  const HashedPlay played = PlayHashed(game, *mode, level, std::cout);
  std::cout << "state hash " << played.hash << std::endl;
  return played.result;
}

// The window's loop: events, a frame of game time, drawing. With `script_clock` no game time
// passes but through the console (`advance`, `frames`): the page's scripts then read the same
// answers as a --headless --script run.
int RunWindowed(engine::Engine& game, engine::SdlWindow& window, bool script_clock) {
  engine::ExposeConsoleToPage(game.console());
  engine::ExposeEngineToPage(game);
  const auto frame = [&game, &window, script_clock, last = window.Seconds(),
                      shown_scene = -2]() mutable {
    const auto to_input = [&game](const SDL_Event& event) { game.HandleEvent(event); };
    if (!window.PollEvents(to_input) || game.QuitRequested()) return false;
    const double now = window.Seconds();
    const double elapsed = now - last;
    if (!script_clock) game.Frame(elapsed, elapsed);
    last = now;
    const int scene = game.scenes().activeSceneIndex();
    if (scene != shown_scene) {
      window.SetTitle(fmt::format("Bus Game - {}", game.scenes().activeSceneName()));
      shown_scene = scene;
    }
    game.Render();  // the 3D pass, then the overlays (user interface)
    window.Present();
    // The automatic render scale follows the time a whole frame took, drawing included.
    engine::Renderer& renderer = game.renderer();
    renderer.render_scale().ObserveFrame(elapsed, renderer.width(), renderer.height());
    return true;
  };
  engine::RunMainLoop(frame, [&game] { return game.device().TargetFrameRate(); });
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
  bool sound = false;
  bool network = false;
  std::string promo_feed;
  std::vector<std::string> play;

  CLI::App app{"busgame: drive the bus"};
  app.add_flag("--headless", options.headless, "no window, sound or network; deterministic clock");
  app.add_option("--script", options.script, "console commands from FILE ('-' for stdin)");
  app.add_option("--scene", options.scene, "open this scene (name or build index) after start-up");
  app.add_option("--prefs", prefs, "preference store file (':memory:' keeps none)");
  app.add_option("--content", options.engine.content_dir, "content folder")
      ->check(CLI::ExistingDirectory);
  app.add_option("--run-for", options.run_for, "headless without a script: seconds to play");
  app.add_option("--device-memory", memory, "report this much system memory (MB)");
  app.add_option("--device-model", model, "report this device model");
  app.add_flag("--offline", offline, "report no internet connection");
  app.add_flag("--sound", sound, "play sound even headless (SDL_AUDIODRIVER picks the output)");
  app.add_flag("--network", network,
               "fetch over the network even headless (promo feed, remote values, analytics)");
  app.add_option("--promo-feed", promo_feed,
                 "fetch the promo feed from this address (http, https or file); implies --network");
  app.add_option("--screenshot", options.screenshot,
                 "after the script (or --run-for), write the frame as a PNG to FILE");
  app.add_option("--play", play,
                 "play MODE LEVEL (a city mode or Offroad and 0..14, FunMode and ch1..st3, "
                 "Overload and a build index 7..18, ParkingJam and a lot 1..30, or "
                 "OffroadFree alone) with the bot, then exit (on a store of its own unless "
                 "--prefs names one)")
      ->expected(1, 2);
  std::string clock = "real";
  app.add_option("--clock", clock,
                 "in a window: 'real' (game time follows the wall clock) or 'script' (no frame "
                 "passes but through the console's advance or frames)")
      ->check(CLI::IsMember({"real", "script"}));
  // A phone's shape on the desktop: 2340x1080 is a 19.5:9 phone held sideways.
  std::array<int, 2> window_size{1280, 720};
  app.add_option("--window", window_size, "window size in pixels: WIDTH HEIGHT (default 1280 720)")
      ->check(CLI::Range(64, 8192));
  std::string render_scale = "auto";
  app.add_option("--render-scale", render_scale,
                 "the 3D view's resolution: 'auto' (from the device and the frame time) or a "
                 "scale of the window's, 0.5 to 1")
      ->check([](const std::string& text) {
        return engine::RenderScale::Parse(text) ? std::string()
                                                : "expected auto or a number from 0.5 to 1";
      });
  bool state_hash = false;
  app.add_flag("--state-hash", state_hash,
               "with --play: end with the play's state hash (the golden determinism check)");
  CLI11_PARSE(app, argc, argv);

  // With no display and nothing asked for, the level bot shows a Career level being played.
  if (play.empty() && options.script.empty() && options.scene.empty() &&
      options.screenshot.empty() && app.count("--run-for") == 0 &&
      (options.headless || !engine::SdlWindow::DisplayAvailable())) {
    play = {"Career", "0"};
  }
  // The bot's runs leave the player's saved progress alone unless told which store to use.
  const bool keep_none = prefs == ":memory:" || (prefs.empty() && !play.empty());
  if (!keep_none) {
    options.engine.prefs_file = prefs.empty() ? DefaultPrefsFile() : std::filesystem::path(prefs);
  }
  if (memory >= 0) options.engine.device.memory_mb = memory;
  if (!model.empty()) options.engine.device.model = model;
  if (offline) options.engine.device.online = false;
  const bool windowed = !options.headless && options.script.empty() && options.screenshot.empty() &&
                        play.empty() && engine::SdlWindow::DisplayAvailable();
  options.engine.sound = windowed || sound;
  options.engine.network = windowed || network || !promo_feed.empty();
  options.engine.game = MakeGameServices(options.engine, promo_feed);
  if (!windowed) {
    options.engine.device.launch_browser = false;
    // Headless runs need no network: online unless told otherwise.
    if (!options.engine.device.online.has_value()) options.engine.device.online = true;
  }

  // A screenshot needs a frame to read: a window even for a scripted run (SDL_VIDEODRIVER=offscreen
  // makes one with no display). Declared before the engine: it must outlive the renderer.
  std::unique_ptr<engine::SdlWindow> window;
  if (windowed || !options.screenshot.empty()) {
    window = engine::SdlWindow::Open("Bus Game", window_size[0], window_size[1]);
    if (!window) engine::log::Warn("no usable window: playing headless");
  }
  options.engine.window = window.get();

  RegisterGameTypes(engine::Types());
  engine::Engine game(options.engine);
  RegisterGameCommands(game);
  game.renderer().render_scale().Apply(*engine::RenderScale::Parse(render_scale));
  if (auto fault = game.Boot()) engine::log::Error("start-up: " + *fault);
  if (!options.scene.empty()) {
    const auto reply = game.console().Execute("load " + options.scene);
    if (!reply || !reply->ok) return 2;
  }

  if (!play.empty()) {
    const int code = PlayLevel(game, play, state_hash);
    // A level played on a store of its own, with no sound or network: nothing outlives the run,
    // so the city's thousands of objects are not taken down one by one. Sanitized builds take
    // the long way, so that their leak check still sees the whole run.
    if (keep_none && !options.engine.network && !options.engine.sound && !kSanitized) {
      std::cout.flush();
      std::fflush(nullptr);
      std::_Exit(code);
    }
    return code;
  }
  if (!options.script.empty()) {
    const int code = RunScript(game, options.script);
    if (options.screenshot.empty()) return code;
    return TakeScreenshot(game, options.screenshot) | code;
  }
  if (windowed && window) return RunWindowed(game, *window, clock == "script");
  game.RunFrames(std::llround(options.run_for * 60));
  if (!options.screenshot.empty() && TakeScreenshot(game, options.screenshot) != 0) return 1;
  engine::log::Info(fmt::format("headless run ended after {} s in scene {} \"{}\"", options.run_for,
                                game.scenes().activeSceneIndex(), game.scenes().activeSceneName()));
  return 0;
}
