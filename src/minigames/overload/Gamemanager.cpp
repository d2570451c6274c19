/*
 * Runs an overload level as a queue of buses. Start fills the lists from the scene and takes the
 * first bus; after that Update drives the front bus to the stop, lets passengers move while it
 * stands there, and sends it off when a touch is lifted. RateBus then compares the seats with the
 * passenger count and shows the matching effect. The flags movebus, movepeople and explodebool
 * decide which of these steps a frame runs.
 */
#include "minigames/overload/Gamemanager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "ads/AdFacade.h"
#include "core/GameMode.h"
#include "core/SceneHelpers.h"
#include "minigames/overload/LevelPieces.h"
#include "minigames/overload/OverloadRules.h"
#include "minigames/overload/playerscript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/ui/Text.h"

Gamemanager* Gamemanager::Instance = nullptr;
// Static, together with menuno, so that both outlast a level load and later levels can tell that
// the start panel has had its turn.
bool Gamemanager::menubool = false;
int Gamemanager::menuno = 0;

void Gamemanager::Awake() {
  // One above the scene index, or 0 without a scene manager. The caption takes 2 off again: scene
  // index 2 gives levelno 3 and "STOP 1".
  levelno = services().scenes ? services().scenes->activeSceneIndex() + 1 : 0;
  if (!Instance) Instance = this;
}

void Gamemanager::OnDestroy() {
  // Another manager may hold Instance, since Awake keeps the first one; destroying this one must
  // not clear that pointer.
  if (Instance == this) Instance = nullptr;
}

engine::GameObject* Gamemanager::CurrentBus() const {
  return buslist.empty() ? nullptr : Resolve(buslist.front());
}

engine::GameObject* Gamemanager::Crowd() const { return PassengerGroup(world()); }

int Gamemanager::CrowdSize() const { return PassengerCount(world()); }

int Gamemanager::Seats() const { return static_cast<int>(peoplelist.size()); }

void Gamemanager::Start() {
  FindLevelObjects(world());
  touch_.Reset(services().input);
  // 1. The buses in arrival order, each in one of the first three paints.
  if (engine::GameObject* parent = Resolve(buses)) {
    // Caps the choice at three even if busmat holds more. With an empty list the buses keep the
    // color they have.
    const int paints = std::min<int>(static_cast<int>(busmat.size()), 3);
    for (engine::GameObject* bus : parent->children()) {
      buslist.push_back(bus->ref());
      auto* body = bus->GetComponent<engine::MeshRenderer>();
      if (body && paints > 0) {
        const glm::vec3 paint = busmat[static_cast<size_t>(engine::RandomRange(0, paints))];
        body->color = {paint.r, paint.g, paint.b, 1.0f};
      }
    }
  }
  // 3. The win words start hidden; the controller's own sound waits for a loss.
  if (engine::GameObject* words = Resolve(winningwords)) {
    for (engine::GameObject* word : words->children()) {
      winningwordslist.push_back(word->ref());
      overload::ShowWord(word, false);
    }
  }
  if (auto* sound = gameObject().GetComponent<engine::AudioSource>()) sound->SetEnabled(false);
  // 4. Only the first group of passengers plays.
  if (engine::GameObject* people = Resolve(peoplepos)) {
    for (engine::GameObject* group : people->children()) group->SetActive(false);
    if (engine::GameObject* group = Crowd()) {
      group->SetActive(true);
      for (engine::GameObject* root : group->children()) peopledestroylist.push_back(root->ref());
    }
  }
  // 5, 6. The start panel on the first level visit of the app run.
  if (menubool || menuno != 0) {
    scene::Show(*this, menupanel, false);
  } else {
    menuno = 10;
    menubool = true;
    ShowCaption(world(), false);
  }
  if (!menubool) explodebool = false;
  // 7.
  scene::Show(*this, winpanel, false);
  if (engine::GameObject* spots = Resolve(namepos)) {
    for (size_t k = 0; k < 4 && k < spots->childCount(); ++k) {
      nameposlist.push_back(spots->child(k)->ref());
    }
  }
  scene::Show(*this, fadepanel, false);
  // 2, 8. The first bus is current.
  if (engine::GameObject* first = CurrentBus()) TakeBus(*first);
}

void Gamemanager::TakeBus(engine::GameObject& bus) {
  overload::BusParts parts = overload::PartsOf(bus);
  peoplelist = std::move(parts.seats);
  door1 = parts.door1;
  door2 = parts.door2;
  // The second child carries the boarding trigger that Update switches off on departure. A bus
  // without one gets an empty reference.
  buscollider = bus.child(1) ? bus.child(1)->ref() : engine::ObjectRef{};
}

void Gamemanager::SetDoors(bool closed) {
  for (const engine::ObjectRef& door : {door1, door2}) {
    engine::GameObject* object = Resolve(door);
    if (auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr) {
      animator->SetBool("close", closed);
    }
  }
}

void Gamemanager::displayinfo() {
  const std::string caption = fmt::format("STOP {}", levelno - 2);
  for (const auto& ref : {leveltext, levelshadowtext}) {
    engine::Text* label = Resolve(ref);
    if (!label) continue;
    label->gameObject().SetActive(!explodebool);
    label->text = caption;
  }
}

void Gamemanager::Update() {
  // Sampled ahead of the early returns, so touches are followed in frames where no bus can be
  // sent.
  touch_.Sample(services().input);
  crowd = CrowdSize();
  displayinfo();
  // Destroyed buses drop out here, which moves the next one to the front and makes it the current
  // bus.
  std::erase_if(buslist, [this](const engine::ObjectRef& bus) { return !Resolve(bus); });
  // Comes after displayinfo so that the stop caption is still hidden once explodebool is set.
  if (explodebool) return;
  engine::GameObject* bus = CurrentBus();
  if (movebus) {
    movepeople = false;
    SetDoors(false);
    if (engine::GameObject* door = Resolve(buscollider)) {
      if (auto* trigger = door->GetComponent<engine::BoxCollider>()) trigger->SetEnabled(false);
    }
    // The bus waits kLeaveDelay after being sent; the epsilon accepts a frame that falls short by
    // a rounding error.
    if (time().time() + engine::Clock::kEpsilon >= sent_at_ + kLeaveDelay) movelastpos();
    return;
  }
  engine::GameObject* stop = Resolve(busstoppoint);
  if (!bus || !stop) return;
  const float dt = static_cast<float>(time().deltaTime());
  const glm::vec3 target = stop->transform().position();
  bus->transform().SetPosition(
      overload::StepToward(bus->transform().position(), target, kBusSpeed, dt));
  // Measured after the step, so boarding opens in the same frame the bus arrives. Until then the
  // function returns before looking at a lifted touch.
  if (glm::distance(bus->transform().position(), target) > kAtStop) return;
  moveplayermethod();
  SetDoors(true);
  if (touch_.lifted()) {
    RateBus();
    movebus = true;
    sent_at_ = time().time();
    // The third bus is on its way: nothing else may board, whoever is left (the passengers say
    // so too, but a bus of fillers alone has nobody to say it).
    if (buscount == 2) buscount = 3;
  }
}

void Gamemanager::moveplayermethod() { movepeople = true; }

void Gamemanager::RateBus() {
  const overload::Rating rating = overload::RateBus(Seats(), count);
  // Kept for later readers, because count is zeroed next to start the following bus from nothing.
  // Both happen even when the rating is None, which adds no rating and shows no effect.
  lastcount = count;
  count = 0;
  lastrating = static_cast<int>(rating);
  if (rating == overload::Rating::None) return;
  ++ratings;
  const auto k = static_cast<size_t>(rating);
  // The rating's number picks the effect and its spot alike; if either list is too short, nothing
  // is shown, though the rating has been counted.
  engine::GameObject* effect = k < nameseffect.size() ? Resolve(nameseffect[k]) : nullptr;
  engine::GameObject* spot = k < nameposlist.size() ? Resolve(nameposlist[k]) : nullptr;
  if (!effect || !spot) return;
  // A copy is shown and destroyed after kEffectLife, leaving the original for the next bus with
  // the same rating.
  engine::GameObject& shown = overload::CloneAt(world(), *effect, spot->transform().position());
  shown.transform().SetRotation(spot->transform().rotation());
  StartSequence(overload::DestroyLater(world(), shown.ref(), kEffectLife));
}
