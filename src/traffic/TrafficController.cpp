/*
 * Stops a navigation agent while a MyPlayer collider stays in the trigger and resumes it on exit.
 * Both callbacks look the agent up afresh by climbing from this object through its parents, and do
 * nothing if none is found.
 */
#include "traffic/TrafficController.h"

#include "core/Tags.h"
#include "platform/navigation/NavMeshAgent.h"

engine::NavMeshAgent* TrafficController::Agent() const {
  for (engine::GameObject* at = &gameObject(); at; at = at->parent()) {
    if (auto* agent = at->GetComponent<engine::NavMeshAgent>()) return agent;
  }
  return nullptr;
}

void TrafficController::OnTriggerStay(engine::GameObject& other) {
  if (!other.CompareTag(tags::MyPlayer)) return;
  if (engine::NavMeshAgent* agent = Agent()) agent->Stop();
}

void TrafficController::OnTriggerExit(engine::GameObject& other) {
  if (!other.CompareTag(tags::MyPlayer)) return;
  if (engine::NavMeshAgent* agent = Agent()) agent->Resume();
}
