/*
 * Swaps the driven bus's drag between the brake value and the one read at start, finding the body
 * afresh on each press.
 */
#include "funmode/BreakSystem.h"

#include "funmode/FunGoals.h"
#include "funmode/FunSceneManager.h"
#include "platform/physics/Rigidbody.h"

void BreakSystem::Start() {
  FunSceneManager* manager = FunSceneManager::instance;
  engine::GameObject* bus = manager ? manager->ChosenBus() : nullptr;
  if (!bus) return;
  PlayerRigd = bus->ref();
  // Read once, before braking; a repeated BreakOn therefore cannot overwrite it with 0.8.
  if (engine::Rigidbody* body = Body()) orgDrag = body->drag;
}

engine::Rigidbody* BreakSystem::Body() const {
  engine::GameObject* bus = Resolve(PlayerRigd);
  return bus ? bus->GetComponent<engine::Rigidbody>() : nullptr;
}

void BreakSystem::BreakOn() {
  if (engine::Rigidbody* body = Body()) body->drag = fun::kBrakeDrag;
}

void BreakSystem::BreakOff() {
  if (engine::Rigidbody* body = Body()) body->drag = orgDrag;
}
