// A bounded mutation loop around a libFuzzer-style target: every seed of the corpus folders,
// then mutations of them, each run once through LLVMFuzzerTestOneInput. A crash or sanitizer
// report ends the process; an input slower than the limit is saved and fails the run. The input
// in flight is kept in `<program>.last` so that a crash can be replayed:
//
//   fuzz_TARGET [--iterations N] [--seconds S] [--seed N] [--replay FILE] CORPUS_DIR...
//
// The same targets build with clang's -fsanitize=fuzzer for open-ended runs (BUSGAME_LIBFUZZER).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Longer than any honest parse or console line takes, even under the sanitizers.
constexpr double kSlowSeconds = 20.0;
// Inputs grow by insertion; past this they only shrink again.
constexpr size_t kMaxInputBytes = 64 * 1024;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Mutator {
 public:
  explicit Mutator(unsigned seed) : random_(seed) {}

  size_t Below(size_t n) { return n == 0 ? 0 : random_() % n; }

  void Mutate(std::string& input, const std::vector<std::string>& corpus) {
    const int steps = 1 + static_cast<int>(Below(4));
    for (int i = 0; i < steps; ++i) Step(input, corpus);
    if (input.size() > kMaxInputBytes) input.resize(kMaxInputBytes);
  }

 private:
  void Step(std::string& input, const std::vector<std::string>& corpus) {
    const size_t at = Below(input.size() + 1);
    switch (Below(8)) {
      case 0:  // flip a bit
        if (!input.empty()) input[at % input.size()] ^= static_cast<char>(1 << Below(8));
        break;
      case 1:  // a character the formats care about
        if (!input.empty()) input[at % input.size()] = "{}[]\":,-.0e9@/ \n#"[Below(17)];
        break;
      case 2:  // delete a run
        input.erase(at, Below(16) + 1);
        break;
      case 3:  // duplicate a run
        if (!input.empty()) input.insert(at, input.substr(Below(input.size()), Below(32) + 1));
        break;
      case 4:  // replace a number with one at or past a limit
      case 5: {
        const size_t digit = input.find_first_of("0123456789", at);
        const std::string& token = kInterestingNumbers[Below(std::size(kInterestingNumbers))];
        if (digit == std::string::npos) {
          input.insert(at, token);
        } else {
          const size_t end =
              std::min(input.find_first_not_of("0123456789.e+-", digit), input.size());
          input.replace(digit, end - digit, token);
        }
        break;
      }
      case 6:  // a token of the target's format
        input.insert(at, kTokens[Below(std::size(kTokens))]);
        break;
      case 7: {  // splice in part of another seed
        const std::string& other = corpus[Below(corpus.size())];
        if (!other.empty()) input.insert(at, other.substr(Below(other.size()), Below(256) + 1));
        break;
      }
    }
  }

  std::mt19937 random_;
};

bool Run(const std::string& input, const fs::path& last) {
  {
    std::ofstream out(last, std::ios::binary | std::ios::trunc);
    out << input;
  }
  const auto started = Clock::now();
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  if (seconds <= kSlowSeconds) return true;
  const fs::path slow = fs::path(last).replace_extension(".slow");
  fs::copy_file(last, slow, fs::copy_options::overwrite_existing);
  std::printf("an input took %.1f s (limit %.0f s); saved as %s\n", seconds, kSlowSeconds,
              slow.c_str());
  return false;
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
  const fs::path last = fs::current_path() / (target + ".last");
  if (!replay.empty()) return Run(ReadAll(replay), last) ? 0 : 1;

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
  if (corpus.empty()) {
    std::printf("no seeds in the corpus folders\n");
    return 2;
  }
  for (const std::string& input : corpus) {
    if (!Run(input, last)) return 1;
  }
  Mutator mutator(seed);
  const auto started = Clock::now();
  long done = 0;
  for (; done < iterations; ++done) {
    if (std::chrono::duration<double>(Clock::now() - started).count() > budget_seconds) break;
    std::string input = corpus[mutator.Below(corpus.size())];
    mutator.Mutate(input, corpus);
    if (!Run(input, last)) return 1;
  }
  std::printf("%zu seeds and %ld mutations ran clean (seed %u)\n", corpus.size(), done, seed);
  fs::remove(last);
  return 0;
}
