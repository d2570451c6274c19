/*
 * Follows the finger toward `movepos` until a door contact reserves a seat, then walks to that
 * seat whether or not the finger is down. It draws on the same seat list and counter in
 * Gamemanager as playerscript, so both kinds of passenger fill one row of seats.
 */
#include "minigames/overload/sampletry.h"

#include "core/Tags.h"
#include "minigames/overload/Gamemanager.h"
#include "minigames/overload/OverloadRules.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"

void sampletry::Start() {
  touch_.Reset(services().input);
  if (engine::GameObject* origin = gameObject().child(0)) lastpos = origin->ref();
}

void sampletry::Update() {
  touch_.Sample(services().input);
  const float dt = static_cast<float>(time().deltaTime());
  auto step_to = [&](const engine::ObjectRef& ref, float pace) {
    if (engine::GameObject* target = Resolve(ref)) {
      transform().SetPosition(
          overload::StepToward(transform().position(), target->transform().position(), pace, dt));
    }
  };
  if (movelastpos) {
    // By default 1.5 × 4 = 6 units a second.
    step_to(lastpos, kSeatPace * speed);
    return;
  }
  auto* body = gameObject().GetComponent<engine::Rigidbody>();
  if (body && touch_.pressed()) body->SetKinematic(false);
  if (body && touch_.lifted()) body->SetKinematic(true);
  if (touch_.held()) step_to(movepos, speed);
}

void sampletry::OnTriggerEnter(engine::GameObject& other) {
  Gamemanager* manager = Gamemanager::Instance;
  if (!manager || movelastpos || !other.CompareTag(tags::Collider)) return;
  // With no seat free nothing is reserved, and the passenger goes on following the finger.
  if (manager->count >= manager->Seats()) return;
  lastpos = manager->peoplelist[static_cast<size_t>(manager->count)];
  manager->count += 1;
  movelastpos = true;
}
