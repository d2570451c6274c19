#pragma once

#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

namespace driving_scene {

// Leaving a scene with the loading cover up: the waits are in real time, so a paused scene still
// leaves on time.
struct SceneExit {
  int buildIndex = -1;
  double beforeAdSeconds = 1.0;   // the cover alone, before the interstitial
  double afterAdSeconds = 5.0;    // the interstitial's time, before the load
  bool smartBannerAfter = false;  // the adaptive banner again once the load is asked for
  engine::ObjectRef cover;        // the loading cover, lifted again when the load is refused
};

// Interstitial (non-video), rectangle banner hidden, the scene asked for. `last_request` (a field
// of `owner`, which owns the sequence) records the build index asked for. A refused load (logged
// by the loader with the scene and the reason) leaves the player where they were, uncovered.
engine::Sequence LeaveScene(const engine::Component& owner, SceneExit exit, int& last_request);

}  // namespace driving_scene
