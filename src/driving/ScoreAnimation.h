#pragma once

#include "platform/scene/Component.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

// Counts the offroad win menu's reward labels up from 0 to the level's pay. The menu's own
// animation calls the three Start operations as the labels slide in; with `playOnEnable` the
// three start as the menu shows, so every win's labels show its pay, not the 0 they start at.
class ScoreAnimation : public engine::Component {
 public:
  engine::Ref<engine::Text> lvlCash, earnedCash, totalCash;
  int targetScore = 0;             // what the count-up started last ends at
  float animationDuration = 2.0f;  // seconds of game time
  engine::Ref<engine::AudioSource> sound;
  bool playOnEnable = false;

  // Reports a negative or non-finite duration and counts up in no time instead.
  void Awake() override;
  void OnEnable() override;
  void StartLvlAnimation();
  void StartEarnedAnimation();
  void StartTotalAnimation();

  // The value shown `elapsed` seconds into a count-up to `target`: the linear share, rounded to
  // the nearest integer with halves to the even one.
  static int ValueAt(int target, double elapsed, double duration);

 private:
  void StartCountUp(const engine::Ref<engine::Text>& label, int target);
  engine::Sequence CountUp(engine::Ref<engine::Text> label, int target);
  int Level() const;
};
