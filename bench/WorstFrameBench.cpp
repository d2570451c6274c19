// Every level of the scenes that have a bot (the parking-jam board's lots among them), each played
// from a fresh game start: the longest frame of game logic (no drawing) of each scene over all its
// levels, with the level it came in, and the longest first frame (the scene's wake and its first
// frame). A frame over 16 ms is a dropped frame on a 60 Hz phone. One benchmark per scene, one run
// of each level.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bots/FunLevelBot.h"
#include "bots/JamBot.h"
#include "bots/LevelBot.h"
#include "bots/OffroadLevelBot.h"
#include "bots/OverloadBot.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "support/BenchGame.h"

namespace {

struct Level {
  std::string name;
  std::function<bool(engine::Engine&)> play;  // true when it played to its end
};

// Plays each level in a game of its own; the scene's worst frames go to the counters.
void WorstFrames(benchmark::State& state, const std::vector<Level>& levels) {
  engine::log::SetConsoleLevel(engine::log::Level::Error);
  double worst = 0, worst_first = 0;
  std::string worst_at, failed;
  for (auto _ : state) {
    for (const Level& level : levels) {
      BenchGame game;
      if (!game.Ready(state)) return;
      if (!level.play(*game.engine)) failed += (failed.empty() ? "" : ", ") + level.name;
      if (game.engine->longestFrameSeconds() > worst) {
        worst = game.engine->longestFrameSeconds();
        worst_at = level.name;
      }
      worst_first = std::max(worst_first, game.engine->firstFrameSeconds());
    }
  }
  state.counters["worst_frame_ms"] = worst * 1000.0;
  state.counters["worst_first_frame_ms"] = worst_first * 1000.0;
  state.counters["levels"] = static_cast<double>(levels.size());
  state.SetLabel("worst in " + worst_at + (failed.empty() ? "" : "; not played out: " + failed));
}

void City(benchmark::State& state) {
  std::vector<Level> levels;
  for (const char* name : {"Career", "Parking", "Highway", "Multiplayer", "FreeDrive"}) {
    const GameMode mode = *LevelBot::ModeNamed(name);
    for (int level = 0; level < 15; ++level) {
      levels.push_back({fmt::format("{} {}", name, level), [mode, level](auto& game) {
                          std::ostringstream steps;
                          return LevelBot(game, steps).Play(mode, level) == 0;
                        }});
    }
  }
  WorstFrames(state, levels);
}
BENCHMARK(City)->Unit(benchmark::kSecond)->Iterations(1);

void Offroad(benchmark::State& state) {
  std::vector<Level> levels;
  for (int level = OffroadLevelBot::kFreeMode; level < 15; ++level) {
    const std::string name = level < 0 ? "free" : std::to_string(level);
    levels.push_back({"Offroad " + name, [level](auto& game) {
                        std::ostringstream steps;
                        return OffroadLevelBot(game, steps).Play(level) == 0;
                      }});
  }
  WorstFrames(state, levels);
}
BENCHMARK(Offroad)->Unit(benchmark::kSecond)->Iterations(1);

void Fun(benchmark::State& state) {
  std::vector<Level> levels;
  for (const char* level : {"ch1", "ch2", "ch3", "g1", "g2", "g3", "st1", "st2", "st3"}) {
    levels.push_back({std::string("FunMode ") + level, [level](auto& game) {
                        std::ostringstream steps;
                        return FunLevelBot(game, steps).Play({level}) == 0;
                      }});
  }
  WorstFrames(state, levels);
}
BENCHMARK(Fun)->Unit(benchmark::kSecond)->Iterations(1);

// Overload levels to their end on a fixed schedule (a second's hold at each bus; a drop level
// held throughout): won or lost, every kind of frame the level has is played.
void Overload(benchmark::State& state) {
  std::vector<Level> levels;
  for (int index = 7; index <= 18; ++index) {
    levels.push_back({fmt::format("overload {}", index), [index](auto& game) {
                        OverloadBot bot(game);
                        if (index % 2 == 1) {
                          const auto run = bot.PlayPickup(index, {60, 60, 60});
                          return run.won || run.lost;
                        }
                        const auto run = bot.PlayDrop(index, {});
                        return run.won || run.lost;
                      }});
  }
  WorstFrames(state, levels);
}
BENCHMARK(Overload)->Unit(benchmark::kSecond)->Iterations(1);

// Every parking-jam lot cleared in the grader's fewest swipes.
void ParkingJam(benchmark::State& state) {
  std::vector<Level> levels;
  for (int lot = 1; lot <= JamBot::kLotCount; ++lot) {
    levels.push_back({fmt::format("lot {}", lot), [lot](auto& game) {
                        std::ostringstream steps;
                        return JamBot(game, steps).Play(lot) == 0;
                      }});
  }
  WorstFrames(state, levels);
}
BENCHMARK(ParkingJam)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
