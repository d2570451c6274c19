/*
 * Slides a ramp each frame toward one of two sibling markers, chosen afresh from the manager's
 * `movepeople`, so a change halfway simply reverses it. Without a manager it counts as closed.
 */
#include "minigames/overload/ladders.h"

#include "minigames/overload/Gamemanager.h"
#include "minigames/overload/OverloadRules.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"

void ladders::Update() {
  engine::GameObject* parent = gameObject().parent();
  const bool open = Gamemanager::Instance && Gamemanager::Instance->movepeople;
  engine::GameObject* target = parent ? parent->child(open ? 1 : 2) : nullptr;
  if (!target) return;
  const float dt = static_cast<float>(time().deltaTime());
  transform().SetPosition(
      overload::StepToward(transform().position(), target->transform().position(), speed, dt));
}
