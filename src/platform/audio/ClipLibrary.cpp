/*
 * Turns recipes into 16-bit clips and keeps each result under its name. Questions about names,
 * lengths and looping are answered from the recipes alone, which stay fixed after construction and
 * need no lock. Get goes through the cache of rendered clips, guarded by a mutex, and RenderAll
 * fills that cache by calling Get for each name.
 */
#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Synth.h"

namespace engine {
namespace {

std::vector<ClipRecipe> GameRecipes() {
  std::vector<ClipRecipe> all;
  for (auto family : {VehicleRecipes, UiRecipes, AmbientRecipes, RadioRecipes}) {
    for (ClipRecipe& recipe : family()) all.push_back(std::move(recipe));
  }
  return all;
}

// Clamps first, then scales by 32767, because 32768 would not fit at +1; -1 becomes -32767.
int16_t ToPcm(float sample) {
  return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

AudioClip RenderClip(const ClipRecipe& recipe) {
  const size_t length = synth::SampleCount(recipe.seconds);
  // A loop renders a tail past its end and folds it over its head, so the seam has no click.
  const double extra = recipe.loops ? ClipLibrary::kLoopFade : 0.0;
  synth::Samples samples = recipe.make(recipe.seconds + extra);
  // Pads with silence or cuts, so the length holds whatever the generator returned; the 0.05 s
  // tail is about 2205 samples.
  samples.resize(length + (recipe.loops ? synth::SampleCount(extra) : 0), 0.0f);
  if (recipe.loops) synth::CrossfadeLoop(samples, samples.size() - length);
  // Comes after the fold, since blending tail and head can change the peak.
  synth::Normalize(samples, recipe.peak);

  AudioClip clip;
  clip.name = recipe.name;
  clip.loops = recipe.loops;
  clip.samples.reserve(samples.size());
  for (float sample : samples) clip.samples.push_back(ToPcm(sample));
  return clip;
}

ClipLibrary::ClipLibrary() : ClipLibrary(GameRecipes()) {}

ClipLibrary::ClipLibrary(std::vector<ClipRecipe> recipes) {
  for (ClipRecipe& recipe : recipes) {
    // Copied first, because the recipe that holds the name is moved away in the same call. Of two
    // recipes with one name, the later replaces the earlier.
    std::string name = recipe.name;
    recipes_.insert_or_assign(std::move(name), std::move(recipe));
  }
}

const ClipRecipe* ClipLibrary::Find(const std::string& name) const {
  auto it = recipes_.find(name);
  return it == recipes_.end() ? nullptr : &it->second;
}

bool ClipLibrary::Has(const std::string& name) const { return Find(name) != nullptr; }

double ClipLibrary::Seconds(const std::string& name) const {
  const ClipRecipe* recipe = Find(name);
  // Uses the whole-sample count that RenderClip works with, not the recipe's raw seconds.
  return recipe ? static_cast<double>(synth::SampleCount(recipe->seconds)) / AudioClip::kSampleRate
                : 0.0;
}

bool ClipLibrary::Loops(const std::string& name) const {
  const ClipRecipe* recipe = Find(name);
  return recipe && recipe->loops;
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(const std::string& name) const {
  {
    std::lock_guard lock(rendered_mutex_);
    if (auto it = rendered_.find(name); it != rendered_.end()) return it->second;
  }
  const ClipRecipe* recipe = Find(name);
  if (!recipe) return nullptr;
  // Rendered unlocked: two threads asking at once both render, and the first one kept wins.
  auto clip = std::make_shared<const AudioClip>(RenderClip(*recipe));
  std::lock_guard lock(rendered_mutex_);
  return rendered_.emplace(name, std::move(clip)).first->second;
}

void ClipLibrary::RenderAll(const std::atomic<bool>& stop) const {
  for (const auto& entry : recipes_) {
    // Checked between clips, so a request to stop waits for the render in progress.
    if (stop.load()) return;
    Get(entry.first);
  }
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : recipes_) names.push_back(entry.first);
  return names;
}

}  // namespace engine
