/*
 * Moves one passenger by its transform toward the exit point while the finger is held and the
 * manager's `movepos` is set, then hands it to physics when it touches the exit trigger. The
 * trigger callback sorts contacts by tag into a car hit, the exit hop or the end sound. After the
 * hop, two timed calls finish the job: one gives the body its landed weight, the next freezes it
 * and moves it from the bus to the manager.
 */
#include "minigames/overload/dropplayer.h"

#include "core/Tags.h"
#include "minigames/overload/LevelPieces.h"
#include "minigames/overload/OverloadRules.h"
#include "minigames/overload/dropmanager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

void dropplayer::Start() {
  touch_.Reset(services().input);
  if (engine::GameObject* exit = world().FindByName("peopleposstart", true)) {
    characters = exit->ref();
  }
  dropmanager* manager = dropmanager::calls;
  engine::GameObject* sound = manager ? Resolve(manager->startsound) : nullptr;
  if (sound) {
    engine::GameObject& copy =
        overload::CloneAt(world(), *sound, transform().position(), &gameObject());
    // Prepared here but kept inactive; Exit switches it on at the moment of the hop.
    copy.SetActive(false);
    go = copy.ref();
  }
}

void dropplayer::Update() {
  touch_.Sample(services().input);
  dropmanager* manager = dropmanager::calls;
  // Once the hop has begun these steps must stop, or they would overwrite the position physics
  // gives the body.
  if (move || movefirstpos || !manager || !manager->movepos || !touch_.held()) return;
  engine::GameObject* exit = Resolve(characters);
  if (!exit) return;
  const float dt = static_cast<float>(time().deltaTime());
  transform().SetPosition(
      overload::StepToward(transform().position(), exit->transform().position(), sped, dt));
}

void dropplayer::OnTriggerEnter(engine::GameObject& other) {
  if (other.CompareTag(tags::Car)) {
    HitBy(other);
  } else if (other.CompareTag(tags::Collider) && !movefirstpos) {
    // The `movefirstpos` test lets the hop run once; a second contact would push the body again
    // and schedule both timed calls twice.
    Exit();
  } else if (other.CompareTag(tags::StartSound)) {
    dropmanager* manager = dropmanager::calls;
    engine::GameObject* sound = manager ? Resolve(manager->endsound) : nullptr;
    if (!sound) return;
    engine::GameObject& copy =
        overload::CloneAt(world(), *sound, transform().position(), &gameObject());
    StartSequence(overload::DestroyLater(world(), copy.ref(), 2.0));
  }
}

void dropplayer::HitBy(engine::GameObject& car) {
  // Retagged at once: one car hits once.
  car.set_tag(tags::Player);
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) {
    // Kinematic halts the body, even in the middle of a hop; the gravity flag has no effect until
    // kinematic is cleared.
    body->SetKinematic(true);
    body->SetUseGravity(true);
  }
  dropmanager* manager = dropmanager::calls;
  if (!manager) return;
  if (engine::GameObject* shown = Resolve(manager->effect)) {
    overload::CloneAt(world(), *shown, transform().position());
  }
  manager->PassengerHit();
}

void dropplayer::Exit() {
  if (engine::GameObject* sound = Resolve(go)) sound->SetActive(true);
  movefirstpos = true;
  move = true;
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) {
    // Cleared before the push, because a kinematic body ignores forces. With a frame of 0.02 s the
    // velocity change is 200 × 0.02 = 4 units a second, whatever the mass.
    body->SetKinematic(false);
    const float dt = static_cast<float>(time().deltaTime());
    body->AddForce(transform().forward() * Force * dt, engine::ForceMode::VelocityChange);
  }
  Invoke("collsmethod", kSolidDelay);
  Invoke("stop", kOutDelay);
}

void dropplayer::collsmethod() {
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) {
    body->SetMass(kLandedMass);
    body->SetUseGravity(true);
  }
}

void dropplayer::stop() {
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) {
    body->SetKinematic(true);
    body->SetUseGravity(true);
  }
  // Out of the bus's container: the bus may leave once every passenger is out.
  dropmanager* manager = dropmanager::calls;
  engine::GameObject* root = gameObject().parent();
  // The root is moved rather than this character, so the pair stays together and no longer counts
  // as a child of the container.
  if (manager && root) root->SetParent(&manager->gameObject());
  out = true;
}
