// A bounded fuzzing loop for compilers without libFuzzer: runs every seed of a corpus folder,
// then mutations of them (byte flips, insertions, deletions, repeats and XML tokens) from a
// fixed random series, until the iteration count or the time limit is reached. A crash or a
// sanitizer report ends the process; the input that did it is written to "crash-input" in the
// working folder on the way down.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

const char* const kTokens[] = {"<",
                               ">",
                               "</",
                               "/>",
                               "=\"",
                               "\"",
                               "<promo ",
                               "image=\"",
                               "link=\"",
                               "title=\"",
                               "&amp;",
                               "&#x0;",
                               "<![CDATA[",
                               "]]>",
                               "<!--",
                               "-->",
                               "<?xml ?>",
                               "iconpromo",
                               "landscapepromo",
                               "http://",
                               "https:",
                               "file:",
                               "javascript:",
                               "../",
                               "%00",
                               "\xff\xfe",
                               "<!DOCTYPE a [<!ENTITY b \"c\">]>",
                               "&b;"};

std::string Mutate(std::string input, std::mt19937& random) {
  const int edits = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < edits; ++i) {
    const size_t at = input.empty() ? 0 : random() % (input.size() + 1);
    switch (random() % 5) {
      case 0:
        if (!input.empty()) input[at % input.size()] ^= static_cast<char>(1u << (random() % 8));
        break;
      case 1:
        input.insert(at, 1, static_cast<char>(random() % 256));
        break;
      case 2:
        if (!input.empty()) input.erase(at % input.size(), 1 + random() % 16);
        break;
      case 3:
        if (!input.empty()) {
          const size_t from = random() % input.size();
          input.insert(at, input.substr(from, 1 + random() % 64));
        }
        break;
      default:
        input.insert(at, kTokens[random() % std::size(kTokens)]);
    }
  }
  // Feeds that grow past a few kilobytes only test the size check again.
  return input.size() > 16 * 1024 ? input.substr(0, 16 * 1024) : input;
}

const std::string* current = nullptr;  // the input being run, for the crash handler

// Only async-signal-safe calls here: open, write, signal, raise.
void KeepCrashInput(int signal) {
  if (current) {
    const int file = open("crash-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
      (void)!write(file, current->data(), current->size());
      close(file);
    }
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void Run(const std::string& input) {
  current = &input;
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  current = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: " << argv[0] << " CORPUS_DIR ITERATIONS SECONDS\n";
    return 2;
  }
  std::vector<std::string> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    std::ifstream in(entry.path(), std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (seeds.empty()) {
    std::cerr << argv[1] << ": no seeds\n";
    return 2;
  }
  const long iterations = std::atol(argv[2]);
  const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(std::atol(argv[3]));
  for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    std::signal(signal, KeepCrashInput);
  }
  for (const std::string& seed : seeds) Run(seed);
  std::mt19937 random(20261224u);
  long done = 0;
  for (; done < iterations && std::chrono::steady_clock::now() < stop; ++done) {
    std::string input = seeds[random() % seeds.size()];
    // Build on earlier mutations now and then, to reach deeper than one step from a seed.
    if (random() % 4 == 0) seeds[random() % seeds.size()] = Mutate(input, random);
    Run(Mutate(std::move(input), random));
  }
  std::cout << "promo feed fuzz: " << done << " mutated inputs, no crash\n";
  return 0;
}
