#pragma once

#include "driving/DrivingScene.h"

namespace driving_scene {

// A controller's place in its driving-scene slot: published when its scene wakes and starts it,
// withdrawn when it is destroyed or its scene unloads, and by its destruction in any case, so
// the slot never names a controller that is gone. A withdraw after another controller took the
// slot leaves that one published.
class SeamRegistration {
 public:
  SeamRegistration(DrivingScene::Slot slot, DrivingScene& scene) : slot_(slot), scene_(scene) {}
  ~SeamRegistration() { Withdraw(); }
  SeamRegistration(const SeamRegistration&) = delete;
  SeamRegistration& operator=(const SeamRegistration&) = delete;

  void Publish() { PublishDrivingScene(slot_, &scene_); }
  void Withdraw() { WithdrawDrivingScene(slot_, &scene_); }

 private:
  DrivingScene::Slot slot_;
  DrivingScene& scene_;
};

}  // namespace driving_scene
