// Grades the overload-passenger levels by playing them through their real scenes on a headless
// engine (a deterministic clock of 1/60 s frames):
//   pick-up levels: a hold length per bus, searched by bisection on how many passengers each
//     hold lets on, fullest bus first; the window is the span of hold lengths, in seconds, that
//     keeps a bus's rating and still wins (the narrowest over the buses);
//   drop levels: the finger held except for pauses, each added where a car would hit someone,
//     starting as late and lasting as briefly as will do; the waiting share is how much of the
//     level the winning schedule spends paused, and the window the shortest stretch of holding
//     between two pauses (pauses less than half a second apart count as one).
// Prints a line per level and exits 1 when a level cannot be won or, with --ladder, when a level
// is not harder than the one before of its kind: a narrower window for pick-up levels, a larger
// waiting share for drop levels.
//
//   overload_grade [--ladder] [--content DIR] [BUILD_INDEX...]   (default: every level)
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "bots/OverloadBot.h"
#include "minigames/overload/Gamemanager.h"
#include "minigames/overload/LevelContract.h"
#include "minigames/overload/OverloadRules.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"

namespace {

constexpr int kMaxHold = 6 * OverloadBot::kFramesPerSecond;  // the farthest passenger walks 5 s

struct Grade {
  int index = 0;
  std::string kind;
  bool winnable = false;
  double window = 0;   // seconds
  double waiting = 0;  // drop: share of the level spent paused
  std::string detail;
};

// --- pick-up ------------------------------------------------------------------------------

class PickupGrader {
 public:
  PickupGrader(OverloadBot& bot, int index) : bot_(bot), index_(index) {}

  Grade Run() {
    Grade grade;
    grade.index = index_;
    grade.kind = "pick-up";
    if (bot_.Open(index_) != OverloadBot::Kind::Pickup || !Gamemanager::Instance) return grade;
    Gamemanager& manager = *Gamemanager::Instance;
    crowd_ = manager.CrowdSize();
    for (const engine::ObjectRef& ref : manager.buslist) {
      engine::GameObject* bus = manager.Resolve(ref);
      seats_.push_back(bus && bus->child(0) ? static_cast<int>(bus->child(0)->childCount()) : 0);
    }
    if (seats_.size() < 3 || !Solve(0, {}, crowd_)) {
      grade.detail = fmt::format("crowd {}, seats {}: no schedule wins", crowd_, Seats());
      return grade;
    }
    grade.winnable = true;
    std::vector<std::string> windows, ratings;
    double narrowest = 1e9;
    for (size_t k = 0; k < chosen_.size(); ++k) {
      const double w = Window(k);
      narrowest = std::min(narrowest, w);
      windows.push_back(fmt::format("{:.3f}", w));
      ratings.push_back(fmt::format(
          "{} {}", chosen_[k],
          overload::RatingName(overload::RateBus(seats_[k], chosen_[k] + fillers_[k]))));
    }
    grade.window = narrowest;
    grade.detail = fmt::format("crowd {}, seats {}; boards {} (holds {}); windows {} s; {} runs",
                               crowd_, Seats(), fmt::join(ratings, ", "),
                               fmt::join(HoldSeconds(), "/"), fmt::join(windows, "/"), runs_);
    return grade;
  }

 private:
  std::string Seats() const { return fmt::format("{}", fmt::join(seats_, "/")); }
  std::vector<std::string> HoldSeconds() const {
    std::vector<std::string> out;
    for (int f : holds_) out.push_back(fmt::format("{:.2f}", f / 60.0));
    return out;
  }

  // Passengers bus k takes with the holds before it and a hold of f frames (seats + 1: blown up).
  int Boarded(const std::vector<int>& prefix, int f) {
    std::vector<int> holds = prefix;
    holds.push_back(f);
    if (auto it = cache_.find(holds); it != cache_.end()) return it->second;
    ++runs_;
    const OverloadBot::PickupRun run =
        bot_.PlayPickup(index_, holds, static_cast<int>(holds.size()));
    const size_t k = prefix.size();
    int boarded = run.boarded.size() > k ? run.boarded[k] : -1;
    if (std::getenv("OVERLOAD_GRADE_TRACE")) {
      fmt::print(stderr, "  holds {} -> boarded {} ({} frames{}{})\n", fmt::join(holds, ","),
                 boarded, run.frames, run.exploded ? ", exploded" : "", run.won ? ", won" : "");
    }
    if (run.fillers.size() > k) fillers_by_prefix_[prefix] = run.fillers[k];
    cache_[holds] = boarded;
    return boarded;
  }

  // The shortest hold with at least n aboard; kMaxHold + 1 when none.
  int FirstWith(const std::vector<int>& prefix, int n) {
    int lo = 1, hi = kMaxHold + 1;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (Boarded(prefix, mid) >= n) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return lo;
  }

  int CapacityAfter(size_t k) const {
    int total = 0;
    for (size_t j = k + 1; j < seats_.size() && j < 3; ++j) total += seats_[j];
    return total;
  }

  bool Solve(size_t k, std::vector<int> prefix, int remaining) {
    if (k == 3 || remaining == 0) {
      ++runs_;
      const OverloadBot::PickupRun run = bot_.PlayPickup(index_, prefix);
      if (std::getenv("OVERLOAD_GRADE_TRACE")) {
        fmt::print(stderr, "  full run {} -> {}{}{} boarded {}\n", fmt::join(prefix, ","),
                   run.won ? "won" : "", run.lost ? "lost" : "", run.exploded ? "exploded" : "",
                   fmt::join(run.boarded, ","));
      }
      return run.won;
    }
    if (Boarded(prefix, 1) < 0) return false;  // learns the fillers this bus arrives with
    const int fillers = fillers_by_prefix_[prefix];
    const int n_max = std::min(seats_[k] - fillers, remaining);
    const int n_min = k == 2 ? remaining : std::max(0, remaining - CapacityAfter(k));
    for (int n = n_max; n >= n_min; --n) {
      const int lo = n == 0 ? 1 : FirstWith(prefix, n);
      const int hi = FirstWith(prefix, n + 1) - 1;
      if (lo > hi || lo > kMaxHold || Boarded(prefix, lo) != n) continue;
      std::vector<int> next = prefix;
      next.push_back((lo + std::min(hi, kMaxHold)) / 2);
      if (Solve(k + 1, next, remaining - n)) {
        chosen_.insert(chosen_.begin(), n);
        fillers_.insert(fillers_.begin(), fillers);
        holds_.insert(holds_.begin(), next.back());
        bands_.insert(bands_.begin(), {n_min, n_max});
        return true;
      }
    }
    return false;
  }

  // Seconds of hold at bus k (the others as chosen) that keep its rating within what still wins.
  double Window(size_t k) {
    const std::vector<int> prefix(holds_.begin(), holds_.begin() + static_cast<long>(k));
    const overload::Rating rating = overload::RateBus(seats_[k], chosen_[k] + fillers_[k]);
    int a = chosen_[k], b = chosen_[k];
    while (a - 1 >= bands_[k].first &&
           overload::RateBus(seats_[k], a - 1 + fillers_[k]) == rating) {
      --a;
    }
    while (b + 1 <= bands_[k].second &&
           overload::RateBus(seats_[k], b + 1 + fillers_[k]) == rating) {
      ++b;
    }
    const int lo = a == 0 ? 1 : FirstWith(prefix, a);
    const int hi = std::min(FirstWith(prefix, b + 1) - 1, kMaxHold);
    return std::max(0, hi - lo + 1) / 60.0;
  }

  OverloadBot& bot_;
  int index_;
  int crowd_ = 0;
  int runs_ = 0;
  std::vector<int> seats_;
  std::map<std::vector<int>, int> cache_;
  std::map<std::vector<int>, int> fillers_by_prefix_;
  std::vector<int> chosen_, fillers_, holds_;
  std::vector<std::pair<int, int>> bands_;
};

// --- drop ---------------------------------------------------------------------------------

class DropGrader {
 public:
  DropGrader(OverloadBot& bot, int index) : bot_(bot), index_(index) {}

  Grade Run() {
    Grade grade;
    grade.index = index_;
    grade.kind = "drop";
    std::vector<OverloadBot::Pause> pauses;
    OverloadBot::DropRun run;
    for (int fixes = 0; fixes < 40; ++fixes) {
      run = Play(pauses);
      if (run.won || !run.lost) break;
      if (!Fix(pauses, run.hitFrame)) break;
    }
    if (!run.won) {
      grade.detail = fmt::format("{} passengers: no schedule wins ({} pauses tried, {} runs)",
                                 run.passengers, pauses.size(), runs_);
      return grade;
    }
    grade.winnable = true;
    long paused = 0;
    long shortest = run.frames;
    for (size_t k = 0; k < pauses.size(); ++k) {
      paused += pauses[k].second - pauses[k].first;
      const long gap = k > 0 ? pauses[k].first - pauses[k - 1].second : run.frames;
      if (gap >= OverloadBot::kFramesPerSecond / 2) shortest = std::min(shortest, gap);
    }
    grade.window = shortest / 60.0;
    grade.waiting = static_cast<double>(paused) / static_cast<double>(run.frames);
    std::vector<std::string> spans;
    for (const auto& [from, to] : pauses)
      spans.push_back(fmt::format("{:.2f}-{:.2f}", from / 60.0, to / 60.0));
    grade.detail =
        fmt::format("{} passengers, won at {:.1f} s; {} pauses ({} s); waiting {:.1f}%; {} runs",
                    run.passengers, run.frames / 60.0, pauses.size(), fmt::join(spans, ", "),
                    100 * grade.waiting, runs_);
    return grade;
  }

 private:
  OverloadBot::DropRun Play(const std::vector<OverloadBot::Pause>& pauses,
                            long until = OverloadBot::kFrameLimit) {
    ++runs_;
    return bot_.PlayDrop(index_, pauses, until);
  }

  static std::vector<OverloadBot::Pause> With(std::vector<OverloadBot::Pause> pauses,
                                              OverloadBot::Pause added) {
    pauses.push_back(added);
    std::sort(pauses.begin(), pauses.end());
    std::vector<OverloadBot::Pause> merged;
    for (const auto& p : pauses) {
      if (!merged.empty() && p.first <= merged.back().second) {
        merged.back().second = std::max(merged.back().second, p.second);
      } else {
        merged.push_back(p);
      }
    }
    return merged;
  }

  // A pause around the hit at frame t, starting as late and lasting as briefly as will do.
  bool Fix(std::vector<OverloadBot::Pause>& pauses, long t) {
    for (long before : {6L, 12L, 20L, 30L, 45L, 60L, 80L, 100L, 130L, 160L, 200L}) {
      for (long after : {15L, 30L, 45L, 60L, 90L, 120L, 160L}) {
        auto candidate = With(pauses, {std::max(0L, t - before), t + after});
        const OverloadBot::DropRun run = Play(candidate, t + after + 60);
        if (run.won || !run.lost || run.hitFrame > t + after) {
          pauses = candidate;
          return true;
        }
      }
    }
    return false;
  }

  OverloadBot& bot_;
  int index_;
  int runs_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  bool ladder = false;
  std::string content = BUSGAME_CONTENT_DIR;
  std::vector<int> wanted;
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--ladder") == 0) {
      ladder = true;
    } else if (std::strcmp(argv[a], "--content") == 0 && a + 1 < argc) {
      content = argv[++a];
    } else {
      wanted.push_back(std::atoi(argv[a]));
    }
  }
  engine::log::SetConsoleLevel(engine::log::Level::Warn);
  RegisterGameTypes(engine::Types());
  engine::EngineConfig config;
  config.content_dir = content;
  config.device.online = false;
  config.device.launch_browser = false;
  config.game = MakeGameServices(config);
  engine::Engine game(config);
  RegisterGameCommands(game);
  if (auto fault = game.Boot()) {
    fmt::print(stderr, "overload_grade: {}\n", *fault);
    return 1;
  }
  if (wanted.empty()) {
    for (int i = 7; i <= overload::LastLevelIndex(game.scenes()); ++i) wanted.push_back(i);
  }
  OverloadBot bot(game);
  bool ok = true;
  std::map<std::string, Grade> previous;
  for (int index : wanted) {
    if (auto fault = overload::CheckLevelScene(game.scenes(), index)) {
      fmt::print("level {}: {}\n", index, *fault);
      ok = false;
      continue;
    }
    const OverloadBot::Kind kind = bot.Open(index);
    Grade grade = kind == OverloadBot::Kind::Pickup ? PickupGrader(bot, index).Run()
                                                    : DropGrader(bot, index).Run();
    std::string verdict = grade.winnable ? "winnable" : "CANNOT BE WON";
    ok = ok && grade.winnable;
    if (ladder && grade.winnable && previous.contains(grade.kind)) {
      const Grade& before = previous[grade.kind];
      const bool harder =
          grade.kind == "drop" ? grade.waiting > before.waiting : grade.window < before.window;
      if (!harder) {
        verdict += fmt::format(", NOT HARDER than level {}", before.index);
        ok = false;
      }
    }
    fmt::print("level {} ({}, stop {}): {}; window {:.3f} s; {}\n", index, grade.kind, index - 6,
               verdict, grade.window, grade.detail);
    std::fflush(stdout);
    if (grade.winnable) previous[grade.kind] = grade;
  }
  return ok ? 0 : 1;
}
