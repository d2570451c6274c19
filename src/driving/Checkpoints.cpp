/*
 * Moves the scene's respawn point to this checkpoint's position and rotation when an object tagged
 * Player enters, then hides the checkpoint, even when no respawn point was found.
 */
#include "driving/Checkpoints.h"

#include "core/Tags.h"
#include "driving/DrivingScene.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

void Checkpoints::OnTriggerEnter(engine::GameObject& other) {
  if (!other.CompareTag(tags::Player)) return;
  DrivingScene* controller = ActiveDrivingScene(*this);
  if (engine::GameObject* reset = controller ? controller->bus.RespawnPoint() : nullptr) {
    reset->transform().SetPosition(transform().position());
    reset->transform().SetRotation(transform().rotation());
  }
  gameObject().SetActive(false);  // each checkpoint works once
}
