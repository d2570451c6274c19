// A monkey plays the game for a set time: taps buttons on screen and random points, swipes,
// holds driving keys, types, loads scenes in the middle of whatever runs (cinematics included),
// sends the app to the background and back, and lets time pass. Nothing may crash, hang or make
// a sanitizer report, and every console line gets a clear answer.
//
//   monkey_soak SECONDS [SEED]
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "support/HeadlessGame.h"

namespace {

using Clock = std::chrono::steady_clock;

// One frame of wall time beyond this means something spins: far above any honest step here.
constexpr double kSlowStepSeconds = 30.0;

class Monkey {
 public:
  explicit Monkey(unsigned seed) : random_(seed) {}

  // One random action; false when the game gave an answer that is neither ok nor an error.
  bool Act(HeadlessGame& game) {
    switch (Below(12)) {
      case 0:
      case 1:
        return TapAButton(game);
      case 2:
        return Line(game, fmt::format("click {:.3f} {:.3f}", Unit(), Unit()));
      case 3:
        return Line(game, fmt::format("swipe {:.3f} {:.3f} {}", Unit(), Unit(),
                                      Pick({"left", "right", "up", "down"})));
      case 4:
        return Line(game, fmt::format("key {} {}",
                                      Pick({"accelerate", "brake", "left", "right", "handbrake"}),
                                      Pick({"down", "up"})));
      case 5:
        return Line(game, fmt::format("steer {:.2f}", Unit() * 2 - 1));
      case 6:
        return Line(game, fmt::format("finger {}", Below(2) ? "down 0.5 0.5" : "up"));
      case 7:
        return Line(game, Pick({"type Ana", "ads close", "ads finish", "net off", "net on"}));
      case 8: {
        // A load lands wherever the scene is: mid-cinematic, mid-fade, mid-level.
        const auto& table = game.engine().scenes().table();
        if (table.empty()) return true;
        return Line(game, "load " + std::to_string(table[Below(table.size())].index));
      }
      case 9:
        game.engine().SetApplicationPaused(true);
        game.engine().RunFrames(static_cast<long long>(Below(30)));
        game.engine().SetApplicationPaused(false);
        return true;
      default:
        return Line(game, fmt::format("advance {:.2f}", Unit() * 1.5));
    }
  }

 private:
  size_t Below(size_t n) { return n == 0 ? 0 : random_() % n; }
  double Unit() { return std::uniform_real_distribution<double>(0, 1)(random_); }
  const char* Pick(std::initializer_list<const char*> options) {
    return options.begin()[Below(options.size())];
  }

  bool TapAButton(HeadlessGame& game) {
    std::vector<engine::Button*> shown;
    for (engine::Button* button : game.engine().world().ComponentsOfType<engine::Button>()) {
      if (button->IsClickable()) shown.push_back(button);
    }
    if (shown.empty()) return true;
    shown[Below(shown.size())]->Click();  // a fault it reports is the game's own answer
    game.engine().RunFrames(1);
    return true;
  }

  static bool Line(HeadlessGame& game, const std::string& line) {
    const std::string reply = game.Run(line);
    if (reply.rfind("ok", 0) == 0 || reply.rfind("error: ", 0) == 0) return true;
    std::printf("\"%s\" answered \"%s\"\n", line.c_str(), reply.c_str());
    return false;
  }

  std::mt19937 random_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::printf("usage: %s SECONDS [SEED]\n", argv[0]);
    return 2;
  }
  const double seconds = std::stod(argv[1]);
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2])) : 20261224u;
  engine::log::SetConsoleLevel(engine::log::Level::Error);
  Monkey monkey(seed);
  long actions = 0;
  int launches = 0;
  const auto started = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
  while (elapsed() < seconds) {
    // A quit button ends a launch; the monkey starts the game again, as a player would.
    HeadlessGame game;
    ++launches;
    game.engine().Boot();
    while (elapsed() < seconds && !game.engine().QuitRequested()) {
      const double before = elapsed();
      if (!monkey.Act(game)) return 1;
      ++actions;
      if (elapsed() - before > kSlowStepSeconds) {
        std::printf("action %ld took %.1f s\n", actions, elapsed() - before);
        return 1;
      }
    }
  }
  std::printf("%ld actions over %d launches in %.0f s ran clean (seed %u)\n", actions, launches,
              elapsed(), seed);
  return 0;
}
