#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

// Tells apart swipes and taps of one finger and writes them to the log, for tuning the board's
// touch feel; nothing else reads them.
class SwipeControl : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t subscription_ = 0;
};
