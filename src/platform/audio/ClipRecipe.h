#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// How one named clip is made: a generator of float samples (about -1..1) at
// AudioClip::kSampleRate for a given length, normalised afterwards to `peak`.
struct ClipRecipe {
  std::string name;
  double seconds = 1.0;
  bool loops = false;  // the library crossfades its tail into its head
  float peak = 0.8f;   // loudness after normalising, 0..1
  std::function<std::vector<float>(double seconds)> make;
};

// The families of clips, each in its own source file.
std::vector<ClipRecipe> VehicleRecipes();
std::vector<ClipRecipe> UiRecipes();
std::vector<ClipRecipe> AmbientRecipes();
std::vector<ClipRecipe> RadioRecipes();

}  // namespace engine
