// A bounded mutation loop around a libFuzzer-style target, for compilers without libFuzzer and
// for CI: every seed of the corpus folders, then mutations of them from a fixed random series,
// each run once through LLVMFuzzerTestOneInput, until the iteration count or the time limit is
// reached. The target's dictionary (FuzzDictionary.h) says what to splice in.
//
// A crash or a sanitizer report ends the process and leaves the input in flight in
// `<program>.last`; an input slower than the limit is saved as `<program>.slow` (while it still
// runs, so a hang leaves it too) and fails the run. Either replays with --replay FILE:
//
//   fuzz_TARGET [--iterations N] [--seconds S] [--seed N] [--replay FILE] CORPUS_DIR_OR_FILE...
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fuzz/FuzzDictionary.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define FUZZ_LOOP_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define FUZZ_LOOP_SANITIZED 1
#endif
#endif
#ifdef FUZZ_LOOP_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Longer than any honest parse or console line takes, even under the sanitizers.
constexpr double kSlowSeconds = 20.0;
// Mutated inputs kept as bases for later mutations, besides the seeds.
constexpr size_t kGrownInputs = 256;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Mutator {
 public:
  Mutator(unsigned seed, const FuzzDictionary& dictionary)
      : random_(seed), dictionary_(dictionary) {}

  size_t Below(size_t n) { return n == 0 ? 0 : random_() % n; }

  void Mutate(std::string& input, const std::vector<std::string>& corpus) {
    const int steps = 1 + static_cast<int>(Below(4));
    for (int i = 0; i < steps; ++i) Step(input, corpus);
    if (input.size() > dictionary_.max_input_bytes) input.resize(dictionary_.max_input_bytes);
  }

 private:
  void Step(std::string& input, const std::vector<std::string>& corpus) {
    const size_t at = Below(input.size() + 1);
    switch (Below(9)) {
      case 0:  // flip a bit
        if (!input.empty()) input[at % input.size()] ^= static_cast<char>(1 << Below(8));
        break;
      case 1:  // a character the format cares about
        if (!input.empty() && !dictionary_.characters.empty()) {
          input[at % input.size()] = dictionary_.characters[Below(dictionary_.characters.size())];
        }
        break;
      case 2:  // delete a run
        input.erase(at, Below(16) + 1);
        break;
      case 3:  // duplicate a run
        if (!input.empty()) input.insert(at, input.substr(Below(input.size()), Below(32) + 1));
        break;
      case 4:  // replace a number with one at or past a limit
      case 5:
        ReplaceNumber(input, at);
        break;
      case 6:  // a token of the target's format
        if (!dictionary_.tokens.empty()) {
          input.insert(at, dictionary_.tokens[Below(dictionary_.tokens.size())]);
        }
        break;
      case 7: {  // splice in part of another seed
        const std::string& other = corpus[Below(corpus.size())];
        if (!other.empty()) input.insert(at, other.substr(Below(other.size()), Below(256) + 1));
        break;
      }
      case 8:  // any byte at all
        input.insert(at, 1, static_cast<char>(Below(256)));
        break;
    }
  }

  void ReplaceNumber(std::string& input, size_t at) {
    if (dictionary_.numbers.empty()) return;
    const size_t digit = input.find_first_of("0123456789", at);
    const std::string& token = dictionary_.numbers[Below(dictionary_.numbers.size())];
    if (digit == std::string::npos) {
      input.insert(at, token);
      return;
    }
    const size_t end = std::min(input.find_first_not_of("0123456789.e+-", digit), input.size());
    input.replace(digit, end - digit, token);
  }

  std::mt19937 random_;
  const FuzzDictionary& dictionary_;
};

// The input in flight and where it goes when the process dies on it. Set before the loop starts.
std::atomic<const std::string*> in_flight{nullptr};
std::string last_path;
std::string slow_path;

// Only async-signal-safe calls here: open, write, close.
void WriteInFlight(const char* path) {
  const std::string* input = in_flight.load();
  if (!input) return;
  const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0) return;
  (void)!write(file, input->data(), input->size());
  close(file);
}

void KeepCrashInput(int signal) {
  WriteInFlight(last_path.c_str());
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

#ifdef FUZZ_LOOP_SANITIZED
void KeepReportedInput() { WriteInFlight(last_path.c_str()); }
#endif

void KeepInputsThatDie() {
  for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    std::signal(signal, KeepCrashInput);
  }
#ifdef FUZZ_LOOP_SANITIZED
  __sanitizer_set_death_callback(KeepReportedInput);
#endif
}

// Saves an input that has run past the slow limit while it is still running, so that a hang
// that the test's timeout ends leaves it behind.
class SlowWatch {
 public:
  SlowWatch() : thread_([this] { Watch(); }) {}
  ~SlowWatch() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  void Started() { run_.fetch_add(1); }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    long seen = -1;
    auto since = Clock::now();
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; })) {
      const long run = run_.load();
      if (run != seen) {
        seen = run;
        since = Clock::now();
      } else if (std::chrono::duration<double>(Clock::now() - since).count() > kSlowSeconds) {
        WriteInFlight(slow_path.c_str());
        since = Clock::now();
      }
    }
  }

  std::atomic<long> run_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

bool Run(const std::string& input, SlowWatch& watch) {
  in_flight.store(&input);
  watch.Started();
  const auto started = Clock::now();
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  if (seconds > kSlowSeconds) {
    WriteInFlight(slow_path.c_str());
    std::printf("an input took %.1f s (limit %.0f s); saved as %s\n", seconds, kSlowSeconds,
                slow_path.c_str());
  }
  in_flight.store(nullptr);
  return seconds <= kSlowSeconds;
}

std::vector<std::string> ReadCorpus(const std::vector<fs::path>& folders) {
  std::vector<std::string> corpus;
  for (const fs::path& folder : folders) {
    if (fs::is_regular_file(folder)) {
      corpus.push_back(ReadAll(folder));
      continue;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) corpus.push_back(ReadAll(entry.path()));
    }
  }
  return corpus;
}

}  // namespace

int main(int argc, char** argv) {
  long iterations = 2000;
  double budget_seconds = 60;
  unsigned seed = 20261224u;
  std::vector<fs::path> folders;
  std::string replay;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--iterations" && i + 1 < argc) {
      iterations = std::stol(argv[++i]);
    } else if (arg == "--seconds" && i + 1 < argc) {
      budget_seconds = std::stod(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::stoul(argv[++i]));
    } else if (arg == "--replay" && i + 1 < argc) {
      replay = argv[++i];
    } else {
      folders.emplace_back(arg);
    }
  }
  const std::string target = fs::path(argv[0]).filename().string();
  last_path = (fs::current_path() / (target + ".last")).string();
  slow_path = (fs::current_path() / (target + ".slow")).string();
  KeepInputsThatDie();
  SlowWatch watch;
  if (!replay.empty()) return Run(ReadAll(replay), watch) ? 0 : 1;

  std::vector<std::string> corpus = ReadCorpus(folders);
  if (corpus.empty()) {
    std::printf("no seeds in the corpus folders\n");
    return 2;
  }
  for (const std::string& input : corpus) {
    if (!Run(input, watch)) return 1;
  }
  const size_t seeds = corpus.size();
  Mutator mutator(seed, TargetDictionary());
  const auto started = Clock::now();
  long done = 0;
  for (; done < iterations; ++done) {
    if (std::chrono::duration<double>(Clock::now() - started).count() > budget_seconds) break;
    std::string input = corpus[mutator.Below(corpus.size())];
    mutator.Mutate(input, corpus);
    if (!Run(input, watch)) return 1;
    // Build on earlier mutations now and then, to reach deeper than one step from a seed; the
    // seeds themselves stay.
    if (mutator.Below(4) == 0) {
      if (corpus.size() < seeds + kGrownInputs) {
        corpus.push_back(std::move(input));
      } else {
        corpus[seeds + mutator.Below(kGrownInputs)] = std::move(input);
      }
    }
  }
  std::printf("%zu seeds and %ld mutations ran clean (seed %u)\n", seeds, done, seed);
  fs::remove(last_path);
  return 0;
}
