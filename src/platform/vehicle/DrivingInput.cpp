/*
 * Keeps one state per source and merges them only on reading. The setters overwrite just their own
 * source's slot, Of turns one slot into controls by joining its keys and analog values, and
 * Combined folds those results over the sources. Nothing decays with time: a value holds until it
 * is set again or released.
 */
#include "platform/vehicle/DrivingInput.h"

#include <algorithm>

namespace engine {
namespace {

// The enum value is the index, so the array size must cover every DrivingKey.
bool Held(const std::array<bool, 5>& keys, DrivingKey key) {
  return keys[static_cast<size_t>(key)];
}

}  // namespace

std::optional<DrivingKey> DrivingKeyNamed(std::string_view name) {
  if (name == "accelerate") return DrivingKey::Accelerate;
  if (name == "brake") return DrivingKey::Brake;
  if (name == "left") return DrivingKey::Left;
  if (name == "right") return DrivingKey::Right;
  if (name == "handbrake") return DrivingKey::Handbrake;
  return std::nullopt;
}

void DrivingInput::SetKey(DrivingSource source, DrivingKey key, bool down) {
  sources_[static_cast<size_t>(source)].keys[static_cast<size_t>(key)] = down;
}

void DrivingInput::SetSteer(DrivingSource source, float steer) {
  sources_[static_cast<size_t>(source)].steer = std::clamp(steer, -1.0f, 1.0f);
}

void DrivingInput::SetPedals(DrivingSource source, float throttle, float brake) {
  SourceState& state = sources_[static_cast<size_t>(source)];
  state.throttle = std::clamp(throttle, 0.0f, 1.0f);
  state.brake = std::clamp(brake, 0.0f, 1.0f);
}

void DrivingInput::Release(DrivingSource source) {
  sources_[static_cast<size_t>(source)] = SourceState{};
}

void DrivingInput::ReleaseAll() { sources_.fill(SourceState{}); }

DrivingControls DrivingInput::Of(DrivingSource source) const {
  const SourceState& state = sources_[static_cast<size_t>(source)];
  DrivingControls controls;
  // A held key outranks the analog pedal, whose stored value counts again once the key is up.
  controls.throttle = Held(state.keys, DrivingKey::Accelerate) ? 1.0f : state.throttle;
  controls.brake = Held(state.keys, DrivingKey::Brake) ? 1.0f : state.brake;
  const float keys_steer = (Held(state.keys, DrivingKey::Right) ? 1.0f : 0.0f) -
                           (Held(state.keys, DrivingKey::Left) ? 1.0f : 0.0f);
  // Left and right held together cancel out; right held with analog steer at -0.4 gives 0.6.
  controls.steer = std::clamp(keys_steer + state.steer, -1.0f, 1.0f);
  controls.handbrake = Held(state.keys, DrivingKey::Handbrake);
  return controls;
}

DrivingControls DrivingInput::Combined() const {
  DrivingControls combined;
  for (size_t i = 0; i < kDrivingSourceCount; ++i) {
    const DrivingControls one = Of(static_cast<DrivingSource>(i));
    combined.throttle = std::max(combined.throttle, one.throttle);
    combined.brake = std::max(combined.brake, one.brake);
    combined.steer += one.steer;
    combined.handbrake = combined.handbrake || one.handbrake;
  }
  // Clamped after the whole sum so source order does not matter: 1, 1 and -1 give 1, where
  // clamping at each step would give 0.
  combined.steer = std::clamp(combined.steer, -1.0f, 1.0f);
  return combined;
}

}  // namespace engine
