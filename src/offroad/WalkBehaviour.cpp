/*
 * Sends a passenger to the bus door when enabled: Awake finds the animator and agent, OnEnable
 * takes the door point from the spawned bus, and walkCharacter starts the clip and the route.
 */
#include "offroad/WalkBehaviour.h"

#include "core/AnimationStates.h"
#include "offroad/OffRoadManager.h"
#include "offroad/PlayerOffRoad.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

void WalkBehaviour::Awake() {
  animator = gameObject().GetComponentInChildren<engine::Animator>();
  agent = gameObject().GetComponent<engine::NavMeshAgent>();
}

void WalkBehaviour::OnEnable() {
  OffRoadManager* manager = OffRoadManager::instance;
  engine::GameObject* bus = manager ? manager->SpawnedBus() : nullptr;
  // Without a manager, bus or PlayerOffRoad the earlier destination is kept.
  if (auto* player = bus ? bus->GetComponent<PlayerOffRoad>() : nullptr) {
    destination = player->Destination;
  }
  walkCharacter();
}

void WalkBehaviour::walkCharacter() {
  // The clip and the route are independent: with no agent or target the passenger plays the walk
  // without being given a route.
  if (animator) animator->Play(states::Walk);
  engine::GameObject* target = Resolve(destination);
  if (agent && target) agent->SetDestination(target->transform().position());
}
