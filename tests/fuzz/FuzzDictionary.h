#pragma once

#include <cstddef>
#include <span>
#include <string>

// What the mutation loop knows of a target's format: pieces of it to splice in, numbers at and
// past the limits its reader checks, the characters it cares about, and how large an input may
// grow before it only tests the size check again. Each target links one definition.
struct FuzzDictionary {
  std::span<const std::string> tokens;
  std::span<const std::string> numbers;
  std::string characters;
  size_t max_input_bytes = 0;
};

const FuzzDictionary& TargetDictionary();
