/*
 * Reacts to buses touching the lot's pieces and drives them out along the exit route. Handlers
 * check the Player tag first, and the blocker and the border also need a working PlayerControl
 * with Swipe set, so a parked bus is ignored. The border hands a bus over from PlayerControl to
 * PathFollower, which then moves it one fixed step at a time until its points run out.
 */
#include "minigames/parkingjam/LotPieces.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/AnimationStates.h"
#include "core/Tags.h"
#include "minigames/parkingjam/JamLot.h"
#include "minigames/parkingjam/PlayerControl.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace {

// Starts at the parent and returns the nearest lot above, or null when the root is passed without
// finding one.
JamLot* LotAbove(engine::GameObject& object) {
  for (engine::GameObject* up = object.parent(); up; up = up->parent()) {
    if (JamLot* lot = up->GetComponent<JamLot>()) return lot;
  }
  return nullptr;
}

}  // namespace

void BlockBox::Start() {
  if (engine::GameObject* manager = world().FindByName("AudioManager2")) {
    crash_ = manager->GetComponent<engine::AudioSource>();
  }
}

void BlockBox::Hit(engine::GameObject& other) {
  if (other.tag() != tags::Player) return;
  PlayerControl* bus = other.GetComponent<PlayerControl>();
  if (!bus || !bus->isActiveAndEnabled() || !bus->Swipe) return;
  // Reset clears Swipe, so another contact after the stop fails the check above.
  bus->Reset();
  if (crash_) crash_->Play();
}

void BorderParking::Leave(engine::GameObject& other) {
  if (other.tag() != tags::Player) return;
  PlayerControl* bus = other.GetComponent<PlayerControl>();
  if (!bus || !bus->enabled() || !bus->Swipe) return;
  // A bus backing out (dir -1) leaves against its own forward vector, and the exit route must
  // start that way.
  const glm::vec3 heading = bus->transform().forward() * float(bus->dir > 0 ? 1 : -1);
  bus->SetEnabled(false);
  PathFollower* follower = other.GetComponent<PathFollower>();
  JamLot* lot = LotAbove(gameObject());
  if (!follower || !lot) return;
  follower->points = lot->ExitRoute(other.transform().position(), heading);
  follower->speed = bus->speed;
  follower->next = 0;
  follower->SetEnabled(true);
}

void DestroyParking::Remove(engine::GameObject& other) {
  if (other.tag() == tags::Player) world().Destroy(other);
}

void GateControl::OnTriggerEnter(engine::GameObject& other) {
  if (other.tag() != tags::Player) return;
  engine::GameObject* gate = Resolve(TransitionGameobject);
  if (!gate) return;
  if (auto* animator = gate->GetComponent<engine::Animator>()) animator->Play(states::Open);
}

void AlControl::Start() {
  // The destination is the target's position at this moment; nothing here updates it later.
  auto* agent = gameObject().GetComponent<engine::NavMeshAgent>();
  engine::GameObject* target = Resolve(Des);
  if (agent && target) agent->SetDestination(target->transform().position());
}

void PathFollower::FixedUpdate() {
  if (finished) return;
  // An empty list finishes on the first step.
  if (next >= static_cast<int>(points.size())) {
    finished = true;
    return;
  }
  engine::Transform& t = transform();
  const glm::vec3 target = points[static_cast<size_t>(next)];
  const glm::vec3 to = target - t.position();
  const float distance = glm::length(to);
  const float step = speed * float(engine::Clock::kFixedStep);
  // Landing exactly on a point within one step's reach prevents overshooting and keeps a zero
  // distance out of the division below.
  if (distance <= step) {
    t.SetPosition(target);
    ++next;
    return;
  }
  const glm::vec3 heading = to / distance;
  t.SetPosition(t.position() + heading * step);
  // Face the way it drives (+Z forward), turning about the vertical only.
  t.SetRotation(glm::angleAxis(std::atan2(heading.x, heading.z), glm::vec3(0, 1, 0)));
}
