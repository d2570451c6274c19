#pragma once

#include <string>

#include "platform/scene/ObjectRef.h"

namespace engine {

class PreferenceStore;
class World;

// Keeps the preference store trying to save what it holds while saving fails, and tells the player
// once a run, with a banner over every scene, that progress cannot be saved right now. The game
// plays on with what the player earned; nothing waits for the store.
class SavingNotice {
 public:
  // Name of the banner object, so tests and the console can find it.
  static constexpr const char* kObjectName = "Saving Notice";
  static constexpr double kShownSeconds = 6.0;       // real time the banner stays up
  static constexpr double kRetryEverySeconds = 2.0;  // real time between save attempts

  SavingNotice(PreferenceStore& prefs, World& world) : prefs_(prefs), world_(world) {}

  // Once a frame, with the frame's real (unscaled) seconds.
  void Update(double real_dt);
  // What the player was told, empty while nothing was.
  const std::string& told() const { return told_; }

 private:
  void Tell(const std::string& problem);

  PreferenceStore& prefs_;
  World& world_;
  std::string told_;
  double until_retry_ = kRetryEverySeconds;
  double shown_for_ = 0.0;
  ObjectRef banner_;
};

}  // namespace engine
