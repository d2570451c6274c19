#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipRecipe.h"

namespace engine {

// Every clip the game can play, by name. A clip is rendered from its recipe the first time it is
// asked for and kept; lengths are known without rendering, so the null twin never renders. Get
// may be called from a warm-up thread while the main thread plays.
class ClipLibrary {
 public:
  // The game's own clips: vehicle, feedback, ambient and radio families.
  ClipLibrary();
  explicit ClipLibrary(std::vector<ClipRecipe> recipes);

  bool Has(const std::string& name) const;
  // Length of the clip in seconds, at normal pitch; 0 for an unknown name.
  double Seconds(const std::string& name) const;
  bool Loops(const std::string& name) const;
  // The rendered clip, or nullptr for an unknown name.
  std::shared_ptr<const AudioClip> Get(const std::string& name) const;
  // Renders every clip not rendered yet, until asked to stop (a warm-up thread, so that the
  // first play of a clip does not stall a frame).
  void RenderAll(const std::atomic<bool>& stop) const;
  std::vector<std::string> Names() const;

  // Length of the tail a looping clip renders beyond its length and folds into its head.
  static constexpr double kLoopFade = 0.05;

 private:
  const ClipRecipe* Find(const std::string& name) const;

  std::map<std::string, ClipRecipe, std::less<>> recipes_;  // fixed after construction
  mutable std::mutex rendered_mutex_;
  mutable std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> rendered_;
};

// Renders one recipe: normalised to its peak, loops folded, as 16-bit PCM.
AudioClip RenderClip(const ClipRecipe& recipe);

}  // namespace engine
