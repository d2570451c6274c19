/*
 * Moves passengers between stop and bus. Boarding tells every Passenger directly under child 0
 * that the bus has arrived; dropping off takes two templates from the active scene and clones them
 * at the object tagged Door.
 */
#include "driving/BusStop.h"

#include <vector>

#include "core/Tags.h"
#include "driving/DrivingScene.h"
#include "driving/Passenger.h"
#include "platform/scene/World.h"

BusStop* BusStop::instance = nullptr;

namespace {

constexpr double kBetweenDropOffs = 1.0;  // game seconds

// A hidden template's clone is hidden too: place it first, then show it, so its components join
// the world where it stands.
void CloneAtDoor(engine::World& world, const engine::ObjectRef& passenger) {
  engine::GameObject* original = world.Resolve(passenger);
  engine::GameObject* door = world.FindWithTag(tags::Door);
  // Both lookups come before cloning, so a missing door leaves no stray clone behind.
  if (!original || !door) return;
  engine::GameObject& clone = world.Instantiate(*original);
  clone.transform().SetPosition(door->transform().position());
  clone.transform().SetRotation(door->transform().rotation());
  clone.SetActive(true);
}

}  // namespace

void BusStop::Start() { instance = this; }

void BusStop::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BusStop::BoardAtBusStop() {
  engine::GameObject* waiting = gameObject().child(0);
  if (!waiting) return;
  for (engine::GameObject* person : waiting->children()) {
    if (auto* passenger = person->GetComponent<Passenger>()) passenger->BusArrived();
  }
}

void BusStop::DropAtBusStop() {
  if (DrivingScene* controller = ActiveDrivingScene(*this)) {
    StartSequence(DropPassengers(world(), controller->passengers.DropOffPassengers()));
  }
}

// The list is taken by value because the sequence outlives the call that starts it; `world` is a
// reference and must still exist after the wait.
engine::Sequence BusStop::DropPassengers(engine::World& world,
                                         std::vector<engine::ObjectRef> templates) {
  // Fewer than two templates drop nobody, not even the first.
  if (templates.size() < 2) co_return;
  CloneAtDoor(world, templates[0]);
  co_await engine::Wait(kBetweenDropOffs);
  CloneAtDoor(world, templates[1]);
}
