#pragma once

#include <array>

namespace engine {

// The engine's revolutions as they are heard, behind an automatic gearbox: from the speed (a
// share of the vehicle's limit) and the throttle, 0 at idle .. 1 at the governor. Each gear takes
// the revolutions up to the change-up point, where the next gear drops them; off the throttle
// they fall by the torque converter's slip. The heard value follows in a short glide.
class EngineRevs {
 public:
  // The speed share at which each gear would reach the governor.
  static constexpr std::array<float, 4> kGearTop = {0.2f, 0.4f, 0.7f, 1.05f};
  static constexpr float kChangeUp = 0.85f;  // revolutions at which the next gear is taken
  // The gear under is taken back once it would turn below this (well under kChangeUp, so the
  // box never hunts between two gears).
  static constexpr float kChangeDown = 0.6f;
  static constexpr float kSlip = 0.12f;         // extra revolutions under load
  static constexpr double kGlideSeconds = 0.2;  // time constant of the heard revolutions

  // `seconds` went by at `speed_share` (0..1 of the limit); true when the gear changed.
  bool Step(float speed_share, bool on_throttle, double seconds);
  void Reset();

  float revs() const { return revs_; }
  int gear() const { return gear_ + 1; }  // 1..4

 private:
  int gear_ = 0;
  float revs_ = 0.0f;
};

}  // namespace engine
