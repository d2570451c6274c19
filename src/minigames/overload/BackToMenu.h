#pragma once

#include "platform/scene/Component.h"

// The platform's back (Escape, a phone's back gesture) leaves an overload level for the bus
// game's menu, as its HOME buttons do: a level the player cannot win is never a dead end.
class BackToMenu : public engine::Component {
 public:
  void Update() override;

 private:
  bool left_ = false;
};
