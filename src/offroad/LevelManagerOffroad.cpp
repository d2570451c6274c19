/*
 * Each enable starts a timed sequence that hides one list of objects, shows another, and then
 * shows the bus and the camera rig held by the OffRoadManager, if there is one.
 */
#include "offroad/LevelManagerOffroad.h"

#include "core/SceneHelpers.h"
#include "offroad/OffRoadManager.h"
#include "platform/scene/GameObject.h"

void LevelManagerOffroad::OnEnable() { StartSequence(EndOfCutScene()); }

engine::Sequence LevelManagerOffroad::EndOfCutScene() {
  co_await engine::Wait(timerForCutScene);
  // Hiding comes first, so an object named in both lists ends up shown.
  for (const engine::ObjectRef& ref : thingsToDeActive) scene::Show(*this, ref, false);
  for (const engine::ObjectRef& ref : thingsToActive) scene::Show(*this, ref, true);
  if (OffRoadManager* manager = OffRoadManager::instance) {
    scene::Show(*manager, manager->spawnedBus, true);
    scene::Show(*manager, manager->drivingCameraRig, true);
  }
}
