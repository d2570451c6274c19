/*
 * Plays the walk state at start if the object has an animator, and destroys the object on a
 * collision with anything tagged Player.
 */
#include "traffic/Pedestrian.h"

#include "core/AnimationStates.h"
#include "core/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/scene/World.h"

void Pedestrian::Start() {
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play(states::Walk);
}

void Pedestrian::OnCollisionEnter(engine::GameObject& other) {
  if (other.CompareTag(tags::Player)) world().Destroy(gameObject());
}
