// The pick-up level after a lift: the bus drives off, the next one comes (with fillers when the
// crowd is smaller than its seats), and the level is decided once the crowd or the buses run out.
#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "core/AnalyticsEvents.h"
#include "core/GameMode.h"
#include "core/SceneHelpers.h"
#include "minigames/overload/Gamemanager.h"
#include "minigames/overload/LevelPieces.h"
#include "minigames/overload/OverloadRules.h"
#include "minigames/overload/playerscript.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/ui/Text.h"

namespace {

// The blast is applied to each waiting passenger separately, measured from its own root in
// explodeeffect().
constexpr float kPassengerBlastForce = 700.0f;
constexpr float kPassengerBlastRadius = 3.0f;

// An unresolved reference gives the world origin, so a caller must know the object exists;
// movelastpos() tests lastbuspoint before either leaving step runs.
glm::vec3 PositionOf(const engine::Component& owner, const engine::ObjectRef& ref) {
  engine::GameObject* object = owner.Resolve(ref);
  return object ? object->transform().position() : glm::vec3(0.0f);
}

}  // namespace

void Gamemanager::movelastpos() {
  engine::GameObject* end = Resolve(lastbuspoint);
  if (!end || buslist.empty()) return;
  // buscount rises as buslist shrinks, so comparing them tells whether another bus follows. With
  // three buses, 0 < 3 and 1 < 2 take LeaveForNext(); after that 2 or 3 against 1 takes
  // LeaveLast().
  if (buscount < static_cast<int>(buslist.size())) {
    engine::GameObject* bus = CurrentBus();
    if (bus) LeaveForNext(*bus);
  } else {
    LeaveLast();
  }
}

// Moves the bus one step per call, 0.3 units for a dt of 0.02, and returns until it is within
// kAtEnd of the end point. Only the call that arrives goes on to win or to swap buses.
void Gamemanager::LeaveForNext(engine::GameObject& bus) {
  const float dt = static_cast<float>(time().deltaTime());
  const glm::vec3 end = PositionOf(*this, lastbuspoint);
  bus.transform().SetPosition(overload::StepToward(bus.transform().position(), end, kBusSpeed, dt));
  if (glm::distance(bus.transform().position(), end) > kAtEnd) return;
  if (CrowdSize() == 0 && buscount != kDecided) {
    Win();
    return;
  }
  // These counts belong to the bus that just left, so they restart here. buscount goes up before
  // BringFillers(), which reads it as the number of buses gone.
  peoplereached = 0;
  overflow = 0;
  buscount += 1;
  movebus = false;
  buslist.erase(buslist.begin());
  world().Destroy(bus);
  engine::GameObject* next = CurrentBus();
  if (!next) return;
  // TakeBus() comes first because BringFillers() relies on peoplelist and Seats(), which must
  // already describe this bus.
  TakeBus(*next);
  BringFillers(*next);
}

// With 10 seats and 4 passengers waiting, 6 fillers take seats 0 to 5 and count goes up by 6,
// leaving 4 seats free. An empty airplanepeople gives kinds 0, which ends the loop before a random
// pick from nothing.
void Gamemanager::BringFillers(engine::GameObject& bus) {
  const int fillers = overload::FillerCount(buscount, CrowdSize(), Seats());
  const int kinds = std::min<int>(static_cast<int>(airplanepeople.size()), 3);
  for (int k = 0; k < fillers && kinds > 0; ++k) {
    engine::GameObject* filler =
        Resolve(airplanepeople[static_cast<size_t>(engine::RandomRange(0, kinds))]);
    engine::GameObject* seat = Resolve(peoplelist[static_cast<size_t>(k)]);
    if (!filler || !seat) continue;
    overload::CloneAt(world(), *filler, seat->transform().position(), &bus);
    count += 1;
  }
}

void Gamemanager::LeaveLast() {
  const float dt = static_cast<float>(time().deltaTime());
  const glm::vec3 end = PositionOf(*this, lastbuspoint);
  // Counting down means an erase shifts only entries already visited.
  for (size_t k = buslist.size(); k-- > 0;) {
    engine::GameObject* bus = Resolve(buslist[k]);
    if (!bus) continue;
    bus->transform().SetPosition(
        overload::StepToward(bus->transform().position(), end, kBusSpeed, dt));
    if (glm::distance(bus->transform().position(), end) > kLastAtEnd) continue;
    buslist.erase(buslist.begin() + static_cast<long>(k));
    world().Destroy(*bus);
    // Win() and Lose() both set buscount to kDecided, so this test lets the level be decided once,
    // however many buses arrive.
    if (buscount != 3) continue;
    peoplelist.clear();
    menubool = false;
    menuno = 10;
    if (CrowdSize() == 0) {
      Win();
    } else {
      Lose();
    }
  }
}

// Both leaving paths end here once the crowd is empty. Setting explodebool halts the level until
// the panel comes. Invoke() is given winpanelmethod as text, so a rename has to change the string
// too.
void Gamemanager::Win() {
  won = true;
  if (!winningpeople.empty()) {
    engine::GameObject* dancer = Resolve(winningpeople.front());
    engine::GameObject* spot = Resolve(winningcharacterpos);
    if (dancer && spot) overload::CloneAt(world(), *dancer, spot->transform().position());
  }
  explodebool = true;
  buscount = kDecided;
  Invoke("winpanelmethod", kResultDelay);
}

void Gamemanager::Lose() {
  lost = true;
  if (auto* sound = gameObject().GetComponent<engine::AudioSource>()) {
    sound->SetEnabled(true);
    sound->Play();
  }
  if (engine::GameObject* group = Crowd()) {
    for (engine::GameObject* root : group->children()) {
      engine::GameObject* character = overload::CharacterOf(root);
      overload::SetAnimatorBool(character, "walking", false);
      overload::SetAnimatorBool(character, "loose", true);
    }
  }
  buscount = kDecided;
  Invoke("retry", kResultDelay);
}

void Gamemanager::winpanelmethod() {
  if (!winningwordslist.empty()) {
    const int pick = engine::RandomRange(0, std::min<int>(3, int(winningwordslist.size())));
    overload::ShowWord(Resolve(winningwordslist[static_cast<size_t>(pick)]), true);
  }
  scene::Show(*this, winpanel, true);
  Ads().ShowNonVideo_Interstitial();
  Ads().LogEvent(events::LevelEvent(events::LoadPassengerLevelComplete, levelno - 7));
}

// levelno is the build index plus one, so this loads the same level again: index 8 gives levelno
// 9, and 9 - 1 is 8.
void Gamemanager::retry() { services().scenes->LoadScene(levelno - 1); }

void Gamemanager::menu() {
  explodebool = false;
  scene::Show(*this, menupanel, false);
  ShowCaption(world(), true);
}

void Gamemanager::HomeButton() { overload::LeaveToMenu(*this); }

void Gamemanager::nextlevelmethod() {
  scene::Show(*this, winpanel, false);
  // Hidden and shown again: the fade plays from its start.
  scene::Show(*this, fadepanel, false);
  scene::Show(*this, fadepanel, true);
}

// A character more than 3 units from its root is out of reach of its push. The bodies must also be
// dynamic to be moved, which destroypeople() sees to.
void Gamemanager::explodeeffect() {
  engine::GameObject* group = Crowd();
  if (!group) return;
  for (engine::GameObject* root : group->children()) {
    engine::GameObject* character = overload::CharacterOf(root);
    auto* body = character ? character->GetComponent<engine::Rigidbody>() : nullptr;
    if (body) {
      body->AddExplosionForce(kPassengerBlastForce, root->transform().position(),
                              kPassengerBlastRadius);
    }
  }
}

void Gamemanager::destroypeople() {
  // The doors fly apart with the bus: their parts leave their hinges.
  for (const engine::ObjectRef& ref : {door1, door2}) {
    engine::GameObject* door = Resolve(ref);
    if (!door) continue;
    // SetParent() takes a part out of the list being walked, so the loops run over copies.
    for (engine::GameObject* hinge : std::vector<engine::GameObject*>(door->children())) {
      for (engine::GameObject* part : std::vector<engine::GameObject*>(hinge->children())) {
        part->SetParent(nullptr);
      }
    }
  }
  // Those aboard ride without their capsules: the blast must find them.
  if (engine::GameObject* bus = CurrentBus()) {
    for (playerscript* aboard : bus->GetComponentsInChildren<playerscript>(true)) {
      if (auto* body = aboard->gameObject().GetComponent<engine::Rigidbody>()) {
        body->SetEnabled(true);
      }
      if (auto* capsule = aboard->gameObject().GetComponent<engine::Collider>()) {
        capsule->isTrigger = false;
        capsule->SetEnabled(true);
        capsule->Apply();
      }
    }
  }
  // The riders are handled above this point because a missing group ends the method, and they need
  // their colliders back either way.
  engine::GameObject* group = Crowd();
  if (!group) return;
  for (engine::GameObject* root : group->children()) {
    engine::GameObject* character = overload::CharacterOf(root);
    if (!character) continue;
    if (auto* body = character->GetComponent<engine::Rigidbody>()) {
      body->SetEnabled(true);
      // Locked rotation keeps the body from tipping over while gravity and the blast move it.
      body->SetFreezeRotation(true, true, true);
      body->SetUseGravity(true);
      body->SetKinematic(false);
    }
    overload::SetAnimatorBool(character, "walking", false);
    overload::SetAnimatorBool(character, "dead", true);
    if (auto* collider = character->GetComponent<engine::Collider>()) {
      collider->SetEnabled(true);
      collider->isTrigger = false;
      collider->Apply();
    }
    if (auto* walker = character->GetComponent<playerscript>()) walker->SetEnabled(false);
  }
}
