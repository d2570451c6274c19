/*
 * Runs the blast as one timed sequence: the crowd collapses, the bodies in range are thrown, and
 * the scene is loaded again. The throw needs the physics service, but the reload follows even
 * without it.
 */
#include "minigames/overload/explode.h"

#include "minigames/overload/Gamemanager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

void explode::Start() { StartSequence(Blast()); }

engine::Sequence explode::Blast() {
  if (engine::GameObject* shown = Resolve(boom)) shown->SetActive(false);
  if (Gamemanager::Instance) Gamemanager::Instance->destroypeople();
  co_await engine::Wait(kThrowDelay);
  explodeeffect();
  // The first wait is already spent, so this one lasts 3.0 − 0.7 = 2.3 s and the reload falls 3 s
  // after the blast.
  co_await engine::Wait(kReloadDelay - kThrowDelay);
  reload();
}

void explode::explodeeffect() {
  engine::PhysicsWorld* physics = services().physics;
  if (!physics) return;
  const glm::vec3 centre = transform().position();
  // Trigger volumes too: the passengers aboard ride as triggers.
  for (engine::GameObject* hit :
       physics->OverlapSphere(centre, radius, engine::collision_groups::kAll)) {
    if (engine::GameObject* shown = Resolve(boom)) shown->SetActive(true);
    auto* body = hit->GetComponent<engine::Rigidbody>();
    if (!body) continue;
    // A trigger passes through everything, so the collider turns solid before its body is thrown.
    if (auto* collider = hit->GetComponent<engine::Collider>()) {
      collider->isTrigger = false;
      collider->Apply();
    }
    // Must come before the force, which a kinematic body would ignore.
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->AddExplosionForce(force, centre, radius);
    ++thrown;
  }
}

void explode::reload() { services().scenes->LoadScene(services().scenes->activeSceneIndex()); }
