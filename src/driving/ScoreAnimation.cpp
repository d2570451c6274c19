#include "driving/ScoreAnimation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CoinAmounts.h"
#include "core/PrefKeys.h"
#include "driving/DrivingScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"

namespace {

void ShowValue(engine::Text* label, int value) {
  if (label) label->text = std::to_string(value);
}

}  // namespace

void ScoreAnimation::Awake() {
  if (std::isfinite(animationDuration) && animationDuration >= 0) return;
  engine::log::Error(fmt::format(
      "ScoreAnimation on \"{}\": animationDuration is {}, expected seconds >= 0; using 0",
      gameObject().Path(), animationDuration));
  animationDuration = 0;
}

int ScoreAnimation::ValueAt(int target, double elapsed, double duration) {
  const double share = duration > 0 ? std::clamp(elapsed / duration, 0.0, 1.0) : 1.0;
  // rint rounds in the current mode, which is to-nearest-even unless someone changed it.
  return static_cast<int>(std::rint(target * share));
}

void ScoreAnimation::OnEnable() {
  if (!playOnEnable) return;
  StartLvlAnimation();
  StartEarnedAnimation();
  StartTotalAnimation();
}

// The offroad pay of the level: its cash and the cash earned are half the prize each, the total
// the whole prize.
void ScoreAnimation::StartLvlAnimation() {
  StartCountUp(lvlCash, coin_amounts::LevelCash(Level()));
}

void ScoreAnimation::StartEarnedAnimation() {
  StartCountUp(earnedCash, coin_amounts::LevelCash(Level()));
}

void ScoreAnimation::StartTotalAnimation() {
  StartCountUp(totalCash, coin_amounts::LevelPrize(Level()));
}

void ScoreAnimation::StartCountUp(const engine::Ref<engine::Text>& label, int target) {
  targetScore = target;
  StartSequence(CountUp(label, target));
}

engine::Sequence ScoreAnimation::CountUp(engine::Ref<engine::Text> label, int target) {
  if (engine::AudioSource* source = Resolve(sound)) source->Play();
  const double duration = animationDuration;
  double elapsed = 0;
  while (elapsed < duration) {
    ShowValue(Resolve(label), ValueAt(target, elapsed, duration));
    co_await engine::NextFrame();
    elapsed += time().deltaTime();
  }
  ShowValue(Resolve(label), target);
}

// The level the scene plays, as its controller took it when it started: the win raises
// "SelectedLevel" before the menu shows, so the key names the next level by then.
int ScoreAnimation::Level() const {
  if (const DrivingScene* scene = ActiveDrivingScene(*this)) return scene->bus.CurrentLevel();
  const engine::PreferenceStore* store = services().prefs;
  return store ? prefs::Read(*store, prefs::SelectedLevel) : 0;
}
