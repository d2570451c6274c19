#pragma once

#include "driving/guide/GuideFeed.h"
#include "platform/scene/Component.h"

// The offroad level's goal: its "Goal" (the stop, the drop-off or the village zone), or its
// "Pickup Zone", while shown. The free drive has no goal.
class OffroadGuideFeed : public engine::Component, public GuideFeed {
 public:
  const engine::GameObject* GuidedBus() const override;
  const engine::GameObject* NextGoal() const override;
};
