#include "driving/Player.h"

#include "core/Tags.h"
#include "driving/DrivingScene.h"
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

void Player::Start() {
  instance = this;
  PlayerBus::current = this;
}

void Player::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (PlayerBus::current == this) PlayerBus::current = nullptr;
}

void Player::OnTriggerEnter(engine::GameObject& other) {
  if (other.CompareTag(tags::Traffic)) {
    other.SetActive(false);
    StartSequence(TrafficExplosion());
  } else if (other.CompareTag(tags::FastZone)) {
    SetEngine(kFastMaxSpeed, kFastTorque);
  } else if (other.CompareTag(tags::NormalSpeed)) {
    SetEngine(kNormalMaxSpeed, kNormalTorque);
  }
}

engine::Sequence Player::TrafficExplosion() {
  Show(Resolve(Explosion), true);
  if (DrivingScene* controller = ActiveDrivingScene(*this))
    controller->effects.ShowTrafficPrize(true);
  co_await engine::Wait(kPrizeSeconds);
  // The scene may be unloading by now: ask for its controller again.
  if (DrivingScene* controller = ActiveDrivingScene(*this))
    controller->effects.ShowTrafficPrize(false);
  co_await engine::Wait(kExplosionAfterPrizeSeconds);
  Show(Resolve(Explosion), false);
}

void Player::SetEngine(float maxspeed_kmh, float torque_nm) {
  // Only the offroad map has speed zones; a stray tag in the city leaves the bus as it is.
  DrivingScene* controller = ActiveDrivingScene(*this);
  if (!controller || !controller->bus.HasSpeedZones()) return;
  auto* vehicle = gameObject().GetComponent<engine::VehicleController>();
  if (!vehicle) return;
  vehicle->maxspeed = maxspeed_kmh;
  vehicle->maxEngineTorque = torque_nm;
}
