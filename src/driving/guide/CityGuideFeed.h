#pragma once

#include "driving/guide/GuideFeed.h"
#include "platform/scene/Component.h"

// The city's goals, in the order a level asks for them: the first stop, the second (the gas
// station on Career, the next stop on Highway), then the finish (the drop-off, the parking spot,
// the race's line, the free drive's gas station). The next goal is the first of them shown: a
// stop's trigger hides itself once the bus has boarded there, and each reveals the next.
class CityGuideFeed : public engine::Component, public GuideFeed {
 public:
  const engine::GameObject* GuidedBus() const override;
  const engine::GameObject* NextGoal() const override;
};
