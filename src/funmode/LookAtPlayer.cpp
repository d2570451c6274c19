#include "funmode/LookAtPlayer.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "funmode/FunSceneManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

void LookAtPlayer::Start() {
  FunSceneManager* manager = FunSceneManager::instance;
  if (engine::GameObject* bus = manager ? manager->ChosenBus() : nullptr) player = bus->ref();
}

void LookAtPlayer::Update() {
  engine::GameObject* bus = Resolve(player);
  if (!bus) return;
  const glm::vec3 toward = bus->transform().position() - transform().position();
  if (toward.x == 0.0f && toward.z == 0.0f) return;  // right above: no heading to take
  // Yaw 0 faces +z; half a turn more puts the sign's back to the bus.
  const float heading = glm::degrees(std::atan2(toward.x, toward.z)) + 180.0f;
  transform().SetRotation(glm::quat(glm::radians(glm::vec3(0.0f, heading, 0.0f))));
}
