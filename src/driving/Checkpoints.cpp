#include "driving/Checkpoints.h"

#include "driving/GameplayManager.h"
#include "driving/OffroadMode.h"

void Checkpoints::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  GameplayManager* manager = GameplayManager::instance;
  // In the offroad modes the respawn point is the offroad scene controller's own.
  if (!InOffroadScene(*this) && manager) {
    if (engine::GameObject* reset = manager->Resolve(manager->respawnTransform)) {
      reset->transform().SetPosition(transform().position());
      reset->transform().SetRotation(transform().rotation());
    }
  }
  gameObject().SetActive(false);  // each checkpoint works once
}
