/*
 * Records what driving code asks of a scene as lines of text, which a test then looks up word for
 * word.
 */
#include "driving/StandInScene.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/audio/AudioSource.h"

engine::AudioSource* StandInScene::ScreamSource() const {
  engine::GameObject* source = Resolve(screamSource);
  return source ? source->GetComponent<engine::AudioSource>() : nullptr;
}

void StandInScene::ShowCoinConfetti(const glm::vec3& at) {
  // Coordinates are rounded to whole numbers, so a position of 2.6, 1, 40.2 is noted as "confetti
  // at 3 1 40".
  Note(fmt::format("confetti at {:.0f} {:.0f} {:.0f}", at.x, at.y, at.z));
}

void StandInScene::LevelComplete(int coins, const CashTexts& cash) {
  Note(fmt::format("complete {} {} {} {}", coins, cash.level, cash.earned, cash.total));
}

void StandInScene::ShowCash(const CashTexts& cash) {
  Note(fmt::format("cash {} {} {}", cash.level, cash.earned, cash.total));
}

bool StandInScene::Called(const std::string& call) const {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}
