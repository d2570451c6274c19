#pragma once

// Stored expected hashes for the golden determinism tests: tests/golden/NAME.hash, one line.
// A change meant to move a hash is recorded by running the golden tests with
// BUSGAME_GOLDEN_UPDATE=1, which rewrites the files instead of comparing:
//   BUSGAME_GOLDEN_UPDATE=1 ctest --preset dev -R Golden
// Review the new hashes and commit them with the change that moved them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

inline std::filesystem::path GoldenFile(const std::string& name) {
  return std::filesystem::path(BUSGAME_GOLDEN_DIR) / (name + ".hash");
}

inline bool GoldenUpdateAsked() {
  const char* update = std::getenv("BUSGAME_GOLDEN_UPDATE");
  return update && *update && std::string(update) != "0";
}

inline ::testing::AssertionResult MatchesGolden(const std::string& name,
                                                const std::string& actual) {
  const std::filesystem::path file = GoldenFile(name);
  if (GoldenUpdateAsked()) {
    std::ofstream(file, std::ios::trunc) << actual << "\n";
    std::cout << "golden " << name << ": stored " << actual << " in " << file << std::endl;
    return ::testing::AssertionSuccess();
  }
  std::string expected;
  std::ifstream(file) >> expected;
  if (expected == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << name << " hashed " << actual << ", the stored hash is "
         << (expected.empty() ? "missing" : expected) << " (" << file.string()
         << "). If the change is meant to move it: BUSGAME_GOLDEN_UPDATE=1 ctest --preset dev -R "
            "Golden";
}
