/*
 * Turns the driven bus's trigger touches into stops, signs, pick-ups, level completion and coins.
 * OnTriggerEnter sorts a touch by tag; a pick-up goes through PickUp to Count, which compares
 * ShortLevels' shared chCount with the goal and calls CompleteShort when it is reached, while a
 * stunt target calls CompleteShort directly. CompleteShort holds the bus and starts ShortLevels'
 * finish sequence, which releases it at the end. The bus controller's canControl flag doubles as
 * the gate: while it is false, pick-ups and targets are ignored.
 */
#include "funmode/PlayerFunMode.h"

#include "core/CoinAmounts.h"
#include "core/NoInterNet.h"
#include "core/PrefKeys.h"
#include "core/Tags.h"
#include "funmode/FunGoals.h"
#include "funmode/FunSceneManager.h"
#include "funmode/SequentialCoinManager.h"
#include "funmode/ShortLevels.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

PlayerFunMode* PlayerFunMode::instance = nullptr;

// The comparison keeps a component that goes away late from clearing the slot after another one
// has taken it.
PlayerFunMode::~PlayerFunMode() {
  if (instance == this) instance = nullptr;
}

void PlayerFunMode::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayerFunMode::Start() {
  instance = this;
  // Puts the current count on screen at once, so the counter does not wait for the first touch.
  if (ShortLevels::instance) ShortLevels::instance->ShowCount();
}

// Tests in this order: a trigger may carry one tag only, but the order is the design's.
void PlayerFunMode::OnTriggerEnter(engine::GameObject& other) {
  if (other.CompareTag(tags::Stop)) {
    // The bus stops dead and stays put until a level's start or finish lets it go.
    engine::VehicleKit* kit = services().vehicles;
    engine::GameObject* vehicle = kit ? world().Resolve(kit->playerVehicle) : nullptr;
    if (auto* body = vehicle ? vehicle->GetComponent<engine::Rigidbody>() : nullptr) {
      body->SetKinematic(true);
    }
  }
  if (other.CompareTag(tags::PopUp)) {
    if (engine::GameObject* sign = other.child(0)) sign->SetActive(true);
  }
  // While a level's start or finish holds the bus, its pick-ups and targets do nothing: a level
  // started again where the last one finished would otherwise finish at once and pay twice.
  if (!UnderControl()) return;
  if (other.CompareTag(tags::Check)) PickUp(other, HitGreen, true);
  if (other.CompareTag(tags::Gift)) PickUp(other, HitBlue, false);
  // A stunt level has no count: a single touch of the target completes it and pays a fixed reward.
  if (other.CompareTag(tags::Stunt)) {
    PlayHit(HitBlue);
    Pulse();
    CompleteShort();
    prefs::Add(*services().prefs, prefs::Coin, coin_amounts::kStuntCoins);
  }
}

void PlayerFunMode::OnTriggerExit(engine::GameObject& other) {
  if (!other.CompareTag(tags::PopUp)) return;
  if (engine::GameObject* sign = other.child(0)) sign->SetActive(false);
}

// Count comes last because it may complete the level; by then the next pick-up has been revealed
// and the touched one hidden.
void PlayerFunMode::PickUp(engine::GameObject& pick_up, const engine::ObjectRef& hit, bool green) {
  PlayHit(hit);
  if (SequentialCoinManager::instance) SequentialCoinManager::instance->Checker();
  Pulse();
  pick_up.SetActive(false);
  if (ShortLevels* levels = ShortLevels::instance) {
    if (green) {
      levels->FlashGreen();
    } else {
      levels->FlashBlue();
    }
  }
  Count();
}

void PlayerFunMode::Count() {
  ShortLevels* levels = ShortLevels::instance;
  if (!levels) return;
  // A tier without a goal leaves chCount alone. The count rises by one per touch, so the equality
  // test meets the goal exactly once: with a goal of 5, the touch that takes chCount from 4 to 5
  // completes the run and pays.
  if (const std::optional<fun::Goal> goal = fun::GoalOfTier(levels->LvlCount)) {
    levels->chCount += 1;
    if (levels->chCount == goal->pickUps) {
      CompleteShort();
      prefs::Add(*services().prefs, prefs::Coin, goal->coins);
    }
  }
  // After a completing touch this shows 0, since CompleteShort has already reset chCount.
  levels->ShowCount();
}

void PlayerFunMode::CompleteShort() {
  ShortLevels* levels = ShortLevels::instance;
  if (levels) levels->chCount = 0;
  if (FunSceneManager* manager = FunSceneManager::instance) {
    if (engine::Rigidbody* body = manager->BusBody()) body->SetKinematic(true);
    // Clearing canControl closes the gate in UnderControl, so further targets touched during the
    // celebration neither count nor pay.
    if (engine::VehicleController* bus = manager->BusController()) bus->canControl = false;
  }
  if (levels) levels->OffAllLevels();
  if (NoInterNet::Instances) NoInterNet::Instances->checkForInterNet();
}

void PlayerFunMode::PlayHit(const engine::ObjectRef& hit) {
  engine::GameObject* effect = Resolve(hit);
  if (!effect) return;
  // The effect object is activated before its particles and sound are played; either component may
  // be absent.
  effect->SetActive(true);
  if (auto* particles = effect->GetComponent<engine::ParticleEmitter>()) particles->Play();
  if (auto* sound = effect->GetComponent<engine::AudioSource>()) sound->Play();
}

// Without a manager or a bus controller the answer is false, so pick-ups and targets then do
// nothing.
bool PlayerFunMode::UnderControl() const {
  FunSceneManager* manager = FunSceneManager::instance;
  const engine::VehicleController* bus = manager ? manager->BusController() : nullptr;
  return bus && bus->canControl;
}

void PlayerFunMode::Pulse() {
  if (FunSceneManager::instance) FunSceneManager::instance->MediumImpact();
}
