/*
 * Walks a dropped-off passenger toward the drop-off point and removes it after a fixed time,
 * whether or not it has arrived.
 */
#include "driving/DropOffPassenger.h"

#include "core/AnimationStates.h"
#include "core/Tags.h"
#include "driving/Passenger.h"
#include "platform/animation/Animator.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

void DropOffPassenger::Start() {
  // Looked up once; without a point the passenger stays where it is until VanishLater destroys it.
  if (engine::GameObject* point = world().FindWithTag(tags::DropOffPoint)) {
    targetTransform = point->ref();
  }
  if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>()) {
    animator->Play(states::Walk);
  }
  StartSequence(VanishLater());
}

void DropOffPassenger::Update() {
  engine::GameObject* target = Resolve(targetTransform);
  if (!target) return;
  // Speed times frame time is the distance for this frame, so the pace does not depend on the
  // frame rate.
  WalkToward(transform(), target->transform().position(),
             Passenger::kWalkSpeed * static_cast<float>(time().deltaTime()));
}

engine::Sequence DropOffPassenger::VanishLater() {
  co_await engine::Wait(kLifetime);
  world().Destroy(gameObject());
}
