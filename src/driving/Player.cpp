#include "driving/Player.h"

#include "driving/GameplayManager.h"
#include "driving/OffroadMode.h"
#include "platform/vehicle/VehicleController.h"

Player* Player::instance = nullptr;

namespace {

constexpr double kPrizeSeconds = 1.0;
constexpr double kExplosionAfterPrizeSeconds = 2.0;

// The offroad speed zones: a fast stretch, and the bus's normal tune after it.
constexpr float kFastMaxSpeed = 150.0f, kFastTorque = 500.0f;
constexpr float kNormalMaxSpeed = 100.0f, kNormalTorque = 250.0f;

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void Player::Start() { instance = this; }

void Player::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Player::OnTriggerEnter(engine::GameObject& other) {
  if (other.CompareTag("Traffic")) {
    other.SetActive(false);
    StartSequence(TrafficExplosion());
  } else if (other.CompareTag("150")) {
    SetEngine(kFastMaxSpeed, kFastTorque);
  } else if (other.CompareTag("normalSpeed")) {
    SetEngine(kNormalMaxSpeed, kNormalTorque);
  }
}

engine::Sequence Player::TrafficExplosion() {
  GameplayManager* manager = GameplayManager::instance;
  Show(Resolve(Explosion), true);
  if (manager) manager->Show(manager->HighwayPrize, true);
  co_await engine::Wait(kPrizeSeconds);
  // The manager may be gone by now (scene unloading); look it up again.
  if ((manager = GameplayManager::instance)) manager->Show(manager->HighwayPrize, false);
  co_await engine::Wait(kExplosionAfterPrizeSeconds);
  Show(Resolve(Explosion), false);
}

void Player::SetEngine(float maxspeed_kmh, float torque_nm) {
  // Only the offroad map has speed zones; a stray tag in the city leaves the bus as it is.
  if (!InOffroadScene(*this)) return;
  auto* vehicle = gameObject().GetComponent<engine::VehicleController>();
  if (!vehicle) return;
  vehicle->maxspeed = maxspeed_kmh;
  vehicle->maxEngineTorque = torque_nm;
}
