#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

// Picks up the coins of the road: each coin trigger the bus enters is hidden, pays 5 coins and
// bursts the scene's confetti at its place for 3 seconds.
class CoinCollecting : public engine::Component {
 public:
  void OnTriggerEnter(engine::GameObject& other) override;

 private:
  engine::Sequence HideConfettiLater();
  uint64_t confetti_timer_ = 0;
};
