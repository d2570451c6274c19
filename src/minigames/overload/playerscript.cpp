/*
 * Drives a passenger through waiting, walking, boarding and sitting, with every position change
 * made through MoveToward. Update samples the touch, then handles stepping back and the walk to a
 * seat, and only then the finger, which counts while boarding is open. Door contact reserves a
 * seat and sets `movelastpos`; arrival clears it and sets `active`, and these two flags keep the
 * finger from steering a boarded passenger. Seat, arrival and overflow counts live in Gamemanager
 * and are shared by the passengers, so the one that exceeds the seats sets off the blast.
 */
#include "minigames/overload/playerscript.h"

#include <glm/gtc/quaternion.hpp>

#include "core/Tags.h"
#include "minigames/overload/Gamemanager.h"
#include "minigames/overload/LevelPieces.h"
#include "minigames/overload/OverloadRules.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace {

// A hidden clone of a sound template standing at `position`.
engine::ObjectRef SoundAt(engine::World& world, engine::GameObject* original,
                          const glm::vec3& position) {
  if (!original) return {};
  engine::GameObject& copy = overload::CloneAt(world, *original, position);
  copy.SetActive(false);
  return copy.ref();
}

}  // namespace

void playerscript::Start() {
  touch_.Reset(services().input);
  const glm::vec3 here = transform().position();
  if (Gamemanager* manager = Gamemanager::Instance) {
    start = SoundAt(world(), Resolve(manager->startsound), here);
    end = SoundAt(world(), Resolve(manager->endsound), here);
    // Parented to the manager, not to this passenger, so the marker stays put while the passenger
    // walks away.
    engine::GameObject& marker = world().CreateObject("orginalpos", &manager->gameObject());
    marker.transform().SetPosition(here);
    spawn = marker.ref();
  }
  if (engine::GameObject* origin = gameObject().child(0)) lastpos = origin->ref();
  speed = kSpeed;
  rotate = {0.0f, 90.0f, 0.0f};
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->SetUseGravity(false);
}

void playerscript::Update() {
  touch_.Sample(services().input);
  Gamemanager* manager = Gamemanager::Instance;
  if (!manager) return;
  // These two run before the `movepeople` test: stepping back happens only while boarding is
  // closed, and a passenger already through the door must still reach its seat then.
  StepBack(*manager);
  WalkToSeat(*manager);
  if (!manager->movepeople) return;
  // The count is shared, so the first passenger to see this lift raises it to 3, and from then on
  // no passenger gets as far as FollowFinger.
  if (touch_.lifted() && manager->buscount == 2) manager->buscount = 3;
  if (manager->buscount > 2) {
    overload::SetAnimatorBool(&gameObject(), "walking", false);
    return;
  }
  if (movelastpos || active) return;
  FollowFinger(*manager);
}

void playerscript::StepBack(Gamemanager& manager) {
  engine::GameObject* marker = Resolve(spawn);
  if (!marker) return;
  if (touch_.pressed() && manager.movepeople) orgpsobool = false;
  if (touch_.lifted()) {
    orgpsobool = true;
    // At 4 units a second, 0.4 s brings it back by about 1.6 units at most, so a passenger that
    // had walked far does not return all the way.
    StartSequence(StepBackFor(kStepBack));
  }
  if (orgpsobool && !manager.movepeople) MoveToward(marker->transform().position());
}

engine::Sequence playerscript::StepBackFor(double seconds) {
  co_await engine::Wait(seconds);
  orgpsobool = false;
}

void playerscript::WalkToSeat(Gamemanager& manager) {
  if (!movelastpos || active) return;
  engine::GameObject* seat = Resolve(lastpos);
  if (!seat) return;
  MoveToward(seat->transform().position());
  if (glm::distance(transform().position(), seat->transform().position()) <= kAtSeat) {
    Reached(manager);
  }
}

// Runs once per passenger, since WalkToSeat stops calling it when `active` is set. Overflowed
// passengers are counted as well: with 10 seats, the 11th arrival makes 11 > 10 and starts the
// blast.
void playerscript::Reached(Gamemanager& manager) {
  if (engine::GameObject* sound = Resolve(end)) sound->SetActive(true);
  movelastpos = false;
  active = true;
  count = true;
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  overload::SetAnimatorBool(&gameObject(), "walking", false);
  manager.peoplereached += 1;
  if (manager.peoplereached > manager.Seats() && !manager.createexplosion) {
    // Set at once, so that further arrivals cannot clone a second blast; `explodebool` also makes
    // the passengers ignore later trigger contacts.
    manager.createexplosion = true;
    manager.movepeople = false;
    manager.explodebool = true;
    Gamemanager::menubool = false;
    engine::GameObject* blast = Resolve(manager.exploedeffect);
    engine::GameObject* bus = manager.buslist.empty() ? nullptr : Resolve(manager.buslist.front());
    if (blast && bus) overload::CloneAt(world(), *blast, bus->transform().position());
  }
}

void playerscript::FollowFinger(Gamemanager& manager) {
  if (touch_.lifted()) {
    SetCapsule(false);
    // Entry 1 is the bus behind the current one, and its child 2 becomes the new target. With one
    // bus left the old target stays.
    if (manager.buslist.size() > 1) {
      engine::GameObject* next = Resolve(manager.buslist[1]);
      if (next && next->child(2)) movepos = next->child(2)->ref();
    }
    StartSequence(TurnAwayLater(kTurnDelay));
    overload::SetAnimatorBool(&gameObject(), "walking", false);
  }
  if (!touch_.held()) return;
  // Held from before the bus came, or pressed now: either way the passenger walks.
  SetCapsule(true);
  overload::SetAnimatorBool(&gameObject(), "walking", true);
  if (engine::GameObject* target = Resolve(movepos)) MoveToward(target->transform().position());
}

engine::Sequence playerscript::TurnAwayLater(double seconds) {
  co_await engine::Wait(seconds);
  transform().SetRotation(engine::QuatFromEulerDegrees(rotate));
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  overload::SetAnimatorBool(&gameObject(), "walking", false);
}

void playerscript::MoveToward(const glm::vec3& target) {
  const glm::vec3 from = transform().position();
  const float dt = static_cast<float>(time().deltaTime());
  const glm::vec3 to = overload::StepToward(from, target, speed, dt);
  transform().SetPosition(to);
  glm::vec3 heading = target - from;
  // Height is dropped so the passenger turns only about the vertical axis. A heading of (1, 0, 0)
  // gives a yaw of 90 degrees and (0, 0, 1) gives 0; when almost on the target it keeps its
  // rotation, as the direction would mean nothing.
  heading.y = 0.0f;
  if (glm::length(heading) > 1e-4f) {
    const float yaw = glm::degrees(std::atan2(heading.x, heading.z));
    transform().SetRotation(engine::QuatFromEulerDegrees({0.0f, yaw, 0.0f}));
  }
}

// The body is enabled before the capsule and disabled after it, so the capsule is not left active
// without its body. The state tests matter because FollowFinger calls this on every held frame.
void playerscript::SetCapsule(bool on) {
  // The body goes with its capsule: a passenger standing still, or riding to its seat, costs
  // the physics step nothing.
  auto* capsule = gameObject().GetComponent<engine::CapsuleCollider>();
  auto* body = gameObject().GetComponent<engine::Rigidbody>();
  if (on && body && !body->enabled()) body->SetEnabled(true);
  if (capsule && capsule->enabled() != on) capsule->SetEnabled(on);
  if (!on && body && body->enabled()) body->SetEnabled(false);
}

void playerscript::OnTriggerEnter(engine::GameObject& other) {
  Gamemanager* manager = Gamemanager::Instance;
  if (!manager || manager->explodebool) return;
  if (other.CompareTag(tags::Collider)) {
    // EnterDoor changes the tag, so a passenger that touches the door volume again is not let in
    // twice.
    if (touch_.held() && gameObject().CompareTag(tags::Untagged)) EnterDoor(*manager);
  } else if (other.CompareTag(tags::Parent)) {
    engine::GameObject* target = Resolve(movepos);
    if (!target || !gameObject().parent()) return;
    // The parent is moved, not the character, so the whole passenger hangs under the boarding
    // point and travels with the bus.
    gameObject().parent()->SetParent(target);
    // Aboard, it needs no more contacts: without its capsule it costs the physics nothing while
    // it walks among the others to its seat (a blast gives it back, see Gamemanager).
    SetCapsule(false);
  }
}

void playerscript::EnterDoor(Gamemanager& manager) {
  if (engine::GameObject* sound = Resolve(start)) sound->SetActive(true);
  gameObject().set_tag(tags::Player);
  if (movelastpos || active) return;
  // With the marker gone StepBack returns early, so lifting the finger no longer pulls a boarded
  // passenger back.
  if (engine::GameObject* marker = Resolve(spawn)) world().Destroy(*marker);
  spawn = {};
  movelastpos = true;
  // The seat is reserved at the door rather than on arrival, so two passengers walking in together
  // cannot get the same one. With 10 seats, counts 0 to 9 take entries 0 to 9 and the next
  // passenger goes to `overflow`.
  if (manager.count < manager.Seats()) {
    lastpos = manager.peoplelist[static_cast<size_t>(manager.count)];
    manager.count += 1;
  } else {
    manager.overflow += 1;
  }
  // With every seat taken it stays at the door (its own child 0 is its "seat") and overloads
  // the bus on the next frame.
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) {
    body->SetKinematic(true);
    body->SetUseGravity(false);
  }
}
