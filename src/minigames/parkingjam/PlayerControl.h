#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace engine {
class AudioSource;
struct SwipeEvent;
}  // namespace engine

class JamLot;

// A parked bus of the parking-jam board: a swipe that starts on it and runs along its length
// sends it driving that way until something stops it or it reaches the lot's border.
class PlayerControl : public engine::Component {
 public:
  // Authored (the lot sets them from the level).
  bool Horizontal = true;  // its length lies along the screen's horizontal axis
  bool right = true;       // horizontal: the forward end points to screen-right
  bool up = true;          // vertical: the forward end points to screen-up
  float speed = 10.0f;     // metres per second while driving
  int length = 2;          // cells
  engine::Ref<engine::AudioSource> audioSource;  // its own driving sound

  // State.
  bool Swipe = false;      // driving
  bool LerpStart = false;  // the current swipe started on this bus
  int dir = 0;             // +1 forward, -1 backward, 0 none

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::GameObject& other) override;
  void OnCollisionEnter(engine::GameObject& other) override;

  // Stops the bus where it is (on the grid), with the crash sound.
  void Reset();

  // The gesture kit's three moments.
  void SwipeStart(const engine::SwipeEvent& swipe);
  void SwipeMove(const engine::SwipeEvent& swipe);
  void SwipeEnd(const engine::SwipeEvent& swipe);

  // +1 or -1: which way along the world axis the bus drives now (+X or +Z for +1).
  int WorldStep() const;

 private:
  bool BlockedAhead() const;
  void Subscribe();
  void Unsubscribe();

  engine::AudioSource* crash_ = nullptr;  // on "AudioManager2"
  JamLot* lot_ = nullptr;
  uint64_t subscriptions_[3] = {0, 0, 0};
};
