/*
 * Drives the lamps, control and collision reactions of a bus. Each blink mode pairs a flag with a
 * sequence: the button methods set the flags, the sequence loops while its flag is true, and
 * SwitchBlink makes sure one blink at a time owns the lamps. Every fifth collision goes through
 * Scream to the active scene, whose emoji a timed sequence hides again. StopBus and StartBus touch
 * control but not the engine.
 */
#include "driving/Bus.h"

#include <glm/vec3.hpp>

#include "driving/DrivingScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Random.h"
#include "platform/vehicle/VehicleController.h"

Bus* Bus::instance = nullptr;

namespace {

constexpr int kHitsPerScream = 5;
constexpr double kBlinkSeconds = 1.0;  // a lamp is on this long, then off as long
constexpr double kEmojiSeconds = 3.0;

void Show(engine::GameObject* lamps, bool shown) {
  if (lamps) lamps->SetActive(shown);
}

}  // namespace

void Bus::Start() { instance = this; }

void Bus::OnDestroy() {
  // A bus destroyed after a newer one has started must not clear the newer one's pointer.
  if (instance == this) instance = nullptr;
}

void Bus::OnCollisionEnter(engine::GameObject& /*other*/) {
  // Collisions 1 to 4 raise `hit` to 1..4 and return; the fifth reaches 5, resets it to 0 and
  // screams.
  if (++hit < kHitsPerScream) return;
  hit = 0;
  Scream();
}

// A passenger screams; where the scene has a hit emoji it shows for a while (`wait` hides it).
void Bus::Scream() {
  DrivingScene* active = ActiveDrivingScene(*this);
  if (!active) return;
  const auto& clips = active->passengers.ScreamClips();
  engine::AudioSource* source = active->passengers.ScreamSource();
  if (source && !clips.empty()) {
    source->clip = clips[engine::RandomRange(0, static_cast<int>(clips.size()))];
    source->Play();
  }
  active->effects.ShowHitEmoji(true);
  wait();
}

void Bus::StopBus() {
  if (engine::VehicleController* vehicle = controller()) vehicle->canControl = false;
  if (engine::Rigidbody* rigidbody = body()) {
    rigidbody->SetVelocity(glm::vec3(0.0f));
    rigidbody->SetAngularVelocity(glm::vec3(0.0f));
  }
}

void Bus::StartBus() {
  if (engine::VehicleController* vehicle = controller()) vehicle->canControl = true;
}

void Bus::LeftIndicator() {
  if (boolLeftIndicator) {
    boolLeftIndicator = false;  // the running blink ends after its current second
    return;
  }
  boolAlertIndicator = boolRightIndicator = false;
  // The flag must be true before the blink runs, as its loop tests the flag first and would
  // otherwise end without lighting a lamp.
  boolLeftIndicator = true;
  SwitchBlink(left_blink_, LeftBlink());
}

void Bus::RightIndicator() {
  if (boolRightIndicator) {
    boolRightIndicator = false;
    return;
  }
  boolAlertIndicator = boolLeftIndicator = false;
  boolRightIndicator = true;
  SwitchBlink(right_blink_, RightBlink());
}

void Bus::AlertIndicator() {
  if (boolAlertIndicator) {
    boolAlertIndicator = false;
    return;
  }
  boolLeftIndicator = boolRightIndicator = false;
  boolAlertIndicator = true;
  SwitchBlink(alert_blink_, AlertBlink());
}

void Bus::HeadLights() {
  boolHeadLights = !boolHeadLights;
  Show(Resolve(headLights), boolHeadLights);
}

void Bus::wait() { StartSequence(HideEmojiLater()); }

engine::VehicleController* Bus::controller() const {
  return gameObject().GetComponent<engine::VehicleController>();
}

engine::Rigidbody* Bus::body() const { return gameObject().GetComponent<engine::Rigidbody>(); }

engine::GameObject* Bus::Door() const { return Resolve(door); }

// Turning left on, off and on again within one blink would leave the old loop running with its
// flag true once more, so it is stopped by id. `running` refers to one of the three ids and is
// therefore assigned after the loop zeroes them.
void Bus::SwitchBlink(uint64_t& running, engine::Sequence blink) {
  for (uint64_t* id : {&left_blink_, &right_blink_, &alert_blink_}) {
    if (*id) StopSequence(*id);
    *id = 0;
  }
  // A sequence stopped in its lit second never reaches its own switch-off, so both sides are put
  // out here.
  Show(Resolve(leftIndicators), false);
  Show(Resolve(rightIndicators), false);
  running = StartSequence(std::move(blink));
}

engine::Sequence Bus::LeftBlink() {
  boolRightIndicator = false;
  while (boolLeftIndicator) {
    Show(Resolve(leftIndicators), true);
    co_await engine::Wait(kBlinkSeconds);
    Show(Resolve(leftIndicators), false);
    co_await engine::Wait(kBlinkSeconds);
  }
}

engine::Sequence Bus::RightBlink() {
  boolLeftIndicator = false;
  while (boolRightIndicator) {
    Show(Resolve(rightIndicators), true);
    co_await engine::Wait(kBlinkSeconds);
    Show(Resolve(rightIndicators), false);
    co_await engine::Wait(kBlinkSeconds);
  }
}

engine::Sequence Bus::AlertBlink() {
  boolLeftIndicator = boolRightIndicator = false;
  while (boolAlertIndicator) {
    Show(Resolve(leftIndicators), true);
    Show(Resolve(rightIndicators), true);
    co_await engine::Wait(kBlinkSeconds);
    Show(Resolve(leftIndicators), false);
    Show(Resolve(rightIndicators), false);
    co_await engine::Wait(kBlinkSeconds);
  }
}

engine::Sequence Bus::HideEmojiLater() {
  co_await engine::Wait(kEmojiSeconds);
  // The scene is looked up after the wait, since the one that showed the emoji may have gone.
  if (DrivingScene* active = ActiveDrivingScene(*this)) active->effects.ShowHitEmoji(false);
}
