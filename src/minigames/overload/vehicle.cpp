/*
 * Looks up the end marker once and drives the car to it, destroying the whole object on arrival.
 * Without a marker the car stands still and is not removed.
 */
#include "minigames/overload/vehicle.h"

#include "minigames/overload/OverloadRules.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

void vehicle::Start() {
  if (engine::GameObject* end = world().FindByName("reachedpos", true)) reachpos = end->ref();
}

void vehicle::Update() {
  engine::GameObject* end = Resolve(reachpos);
  if (!end) return;
  const glm::vec3 target = end->transform().position();
  const float dt = static_cast<float>(time().deltaTime());
  transform().SetPosition(overload::StepToward(transform().position(), target, speed, dt));
  if (glm::distance(transform().position(), target) <= kArrived) world().Destroy(gameObject());
}
