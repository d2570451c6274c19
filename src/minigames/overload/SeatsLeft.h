#pragma once

#include <string>

#include "platform/scene/Component.h"

// Tells the player of a pick-up level how many seats are still free in the bus at the stop, so
// the lift comes before the one passenger too many: "SEATS LEFT: 7", then "BUS FULL - LIFT!".
// Shown while the bus stands at the stop with its doors open, hidden otherwise.
class SeatsLeft : public engine::Component {
 public:
  static constexpr int kFewSeats = 3;  // at or below, the count turns red

  engine::ObjectRef panel;  // shown at the stop
  engine::ObjectRef label;  // its Text

  void Update() override;

  // What the label says with `free` seats left.
  static std::string Caption(int free);
};
