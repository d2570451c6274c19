#pragma once

namespace engine {
class GameObject;
}

// What the goal guide points with: the bus the player drives and the goal to drive to next.
// Each driving scene gives one, as a behaviour beside the guide; nullptr means none just now
// (no bus yet, a cut scene between two goals, a mode without a goal).
class GuideFeed {
 public:
  virtual ~GuideFeed() = default;
  virtual const engine::GameObject* GuidedBus() const = 0;
  virtual const engine::GameObject* NextGoal() const = 0;
};
