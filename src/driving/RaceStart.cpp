/*
 * Runs a race's opening: it shows one random opponent, counts down while the bus is held by drag,
 * then sets the race going. Opponents that are not active are skipped when stopping or releasing,
 * so the one picked earlier is the one affected unless others are shown too. The object keeps
 * references to its owner's fields, which must outlive it and any running count-down.
 */
#include "driving/RaceStart.h"

#include "core/SceneHelpers.h"
#include "driving/CutSceneBus.h"
#include "driving/scene/ChosenBus.h"
#include "driving/scene/StoryPanel.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/WaypointMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Random.h"

int RaceStart::ShowOneOpponent() {
  // An empty list has no index to draw, so it answers -1 before asking for a random one.
  if (opponents_.empty()) return -1;
  const int index = engine::RandomRange(0, static_cast<int>(opponents_.size()));
  scene::Show(owner_, opponents_[index], true);
  return index;
}

void RaceStart::SetStopped(bool stopped) {
  for (const engine::ObjectRef& ref : opponents_) {
    engine::GameObject* opponent = owner_.Resolve(ref);
    if (!opponent || !opponent->activeInHierarchy()) continue;
    if (auto* agent = opponent->GetComponent<engine::NavMeshAgent>()) agent->isStopped = stopped;
  }
}

// Real time: the bus is held by drag, not by the clock. The bus is looked up after each wait.
engine::Sequence RaceStart::CountDown() {
  engine::Rigidbody* body = bus_.Body();
  // Remembered before the parked drag overwrites it, and put back after "GO!", 2 + 2 + 2 + 1 = 7
  // seconds later.
  const float drag = body ? body->drag : 0.0f;
  story_.Show("3...");
  co_await engine::WaitRealtime(2);
  if ((body = bus_.Body())) body->drag = cut_scene::kParkedDrag;
  story_.Show("2...");
  co_await engine::WaitRealtime(2);
  story_.Show("1!!!");
  co_await engine::WaitRealtime(2);
  story_.Show("GO!");
  co_await engine::WaitRealtime(1);
  story_.Hide();
  if ((body = bus_.Body())) body->drag = drag;
  Release();
}

void RaceStart::Release() {
  for (const engine::ObjectRef& ref : opponents_) {
    engine::GameObject* opponent = owner_.Resolve(ref);
    if (!opponent || !opponent->activeInHierarchy()) continue;
    if (auto* mover = opponent->GetComponent<engine::WaypointMover>()) mover->SetEnabled(true);
  }
  scene::Show(owner_, traffic_, true);
  scene::Show(owner_, startButton_, true);
}
