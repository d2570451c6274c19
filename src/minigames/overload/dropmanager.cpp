/*
 * Runs a drop level as a small state machine over the front bus of buslist. Start finds the
 * objects and seats passengers in the first bus, and menu sets movebus to begin. Update then
 * drives the bus to the stop, waits there until nobody is aboard, and drives it away, after which
 * the next bus is loaded and the cycle repeats. movebus and lastpos select the phase, and buscount
 * counts departures until the third one wins. A hit schedules a reload of the scene instead.
 */
#include "minigames/overload/dropmanager.h"

#include <fmt/format.h>

#include <utility>

#include "core/SceneHelpers.h"
#include "minigames/overload/LevelPieces.h"
#include "minigames/overload/OverloadRules.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"

dropmanager* dropmanager::calls = nullptr;

namespace {
constexpr double kReloadDelay = 0.7;  // seconds from a car's hit to the reload
}

void dropmanager::Awake() {
  // The first manager to wake keeps the pointer, and OnDestroy clears it only for that one.
  if (!calls) calls = this;
  movepos = false;
  levelno = services().scenes ? services().scenes->activeSceneIndex() : 0;
}

void dropmanager::OnDestroy() {
  if (calls == this) calls = nullptr;
}

engine::GameObject* dropmanager::Container() const { return PassengerGroup(world()); }

int dropmanager::Aboard() const { return PassengerCount(world()); }

void dropmanager::Start() {
  // 1.
  FindLevelObjects(world());
  scene::Show(*this, fadepanel, false);
  scene::Show(*this, winpanel, false);
  ShowCaption(world(), false);
  // 2.
  if (engine::GameObject* parent = Resolve(buses)) {
    for (engine::GameObject* bus : parent->children()) buslist.push_back(bus->ref());
  }
  // 3, 4.
  engine::GameObject* first = buslist.empty() ? nullptr : Resolve(buslist.front());
  if (!first) return;
  TakeBus(*first);
  FillSeats();
}

// Moving "characters" under the bus makes the passengers travel with it, and also takes the
// container off the previous bus. It must come before FillSeats, which reads the seats stored
// here.
void dropmanager::TakeBus(engine::GameObject& bus) {
  overload::BusParts parts = overload::PartsOf(bus);
  peoplelist = std::move(parts.seats);
  door1 = parts.door1;
  door2 = parts.door2;
  // The passengers ride in it.
  if (engine::GameObject* people = Resolve(peoplepos)) people->SetParent(&bus);
}

void dropmanager::FillSeats() {
  engine::GameObject* passenger = Resolve(droppeopletemplate);
  engine::GameObject* container = Container();
  if (!passenger || !container) return;
  // One passenger is cloned per seat into the shared container, so Aboard counts them as its
  // children. With an empty seat list nothing is made.
  for (const engine::ObjectRef& ref : peoplelist) {
    engine::GameObject* seat = Resolve(ref);
    if (!seat) continue;
    engine::GameObject& copy =
        overload::CloneAt(world(), *passenger, seat->transform().position(), container);
    copy.transform().SetRotation(seat->transform().rotation());
  }
}

void dropmanager::SetDoors(bool closed) {
  overload::SetAnimatorBool(Resolve(door1), "close", closed);
  overload::SetAnimatorBool(Resolve(door2), "close", closed);
}

void dropmanager::displayinfo() {
  // The caption number is the scene index minus 2, so index 5 shows "STOP 3".
  const std::string caption = fmt::format("STOP {}", levelno - 2);
  scene::SetText(*this, leveltext, caption);
  scene::SetText(*this, levelshadowtext, caption);
}

void dropmanager::Update() {
  // Checked before the early return below, which would otherwise stop a count of 3 from ever
  // reaching Win.
  if (buscount == 3) Win();
  displayinfo();
  if (buscount > 2) return;
  engine::GameObject* bus = buslist.empty() ? nullptr : Resolve(buslist.front());
  if (!bus) return;
  if (movebus) DriveToStop(*bus);
  // A separate test, not an else: when DriveToStop closes the stop, it sets lastpos and the bus
  // starts leaving in the same frame.
  if (lastpos) DriveAway(*bus);
}

void dropmanager::DriveToStop(engine::GameObject& bus) {
  engine::GameObject* stop = Resolve(busstoppoint);
  if (!stop) return;
  const glm::vec3 target = stop->transform().position();
  const float dt = static_cast<float>(time().deltaTime());
  bus.transform().SetPosition(overload::StepToward(bus.transform().position(), target, speed, dt));
  // Until closedoors clears movebus, this method keeps running each frame at the stop, so the
  // lines below act as the wait for the passengers.
  if (glm::distance(bus.transform().position(), target) > kAtPoint) return;
  movepos = true;
  SetDoors(true);
  if (Aboard() != 0) return;
  // While someone is aboard the "close" parameter stays true; in a frame with nobody left it is
  // set to true above and ends as false here.
  SetDoors(false);
  // A negative value means the delay has not started. The first empty frame fixes the start time,
  // and later frames leave it alone so the delay can run out.
  if (empty_since_ < 0) empty_since_ = time().time();
  // The epsilon keeps rounding in the summed times from costing an extra frame.
  if (time().time() + engine::Clock::kEpsilon >= empty_since_ + kCloseDelay) closedoors();
}

void dropmanager::closedoors() {
  movebus = false;
  lastpos = true;
  // Reset so that the next bus times its own delay.
  empty_since_ = -1;
}

void dropmanager::DriveAway(engine::GameObject& bus) {
  engine::GameObject* end = Resolve(lastbuspoint);
  if (!end) return;
  const glm::vec3 target = end->transform().position();
  const float dt = static_cast<float>(time().deltaTime());
  bus.transform().SetPosition(overload::StepToward(bus.transform().position(), target, speed, dt));
  if (glm::distance(bus.transform().position(), target) > kAtPoint) return;
  buscount += 1;
  // The departed bus is removed before the front is read, so the front is now the next bus.
  // Clearing the seats as well means that after the last bus FillSeats has none to fill.
  buslist.erase(buslist.begin());
  peoplelist.clear();
  if (engine::GameObject* next = buslist.empty() ? nullptr : Resolve(buslist.front())) {
    TakeBus(*next);
  }
  FillSeats();
  // Back to the approach phase for the next bus. After the third departure these flags no longer
  // matter, because Update returns early.
  lastpos = false;
  movebus = true;
}

void dropmanager::Win() {
  // Moving the count off 3 makes this run once; kWon must differ from 3, or Update would win again
  // every frame.
  buscount = kWon;
  won = true;
  scene::Show(*this, winpanel, true);
  scene::Show(*this, winningwords, true);
  engine::GameObject* dancer = Resolve(winningpeople);
  engine::GameObject* spot = Resolve(winningcharacterpos);
  if (dancer && spot) {
    engine::GameObject& copy = overload::CloneAt(world(), *dancer, spot->transform().position());
    copy.transform().SetRotation(spot->transform().rotation());
  }
}

void dropmanager::menu() {
  // Until this is set, Update moves no bus, so the level waits behind the start panel.
  movebus = true;
  scene::Show(*this, menupanel, false);
  ShowCaption(world(), true);
}

void dropmanager::HomeButton() { overload::LeaveToMenu(*this); }

void dropmanager::PassengerHit() {
  // Several passengers can be hit before the reload; only the first hit schedules it.
  if (hit) return;
  hit = true;
  Invoke("retry", kReloadDelay);
}

void dropmanager::retry() { services().scenes->LoadScene(services().scenes->activeSceneIndex()); }
