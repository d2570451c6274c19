#include "platform/vehicle/VehicleController.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/log/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PortableMath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/vehicle/VehicleKit.h"
#include "platform/vehicle/WheelRaycaster.h"

namespace engine {
namespace {

constexpr float kStep = static_cast<float>(Clock::kFixedStep);
constexpr float kKmhPerMs = 3.6f;
// Below this with no throttle the brakes hold the vehicle where it stands.
constexpr float kStandStill = 0.5f;  // m/s
// Brake held below this forward speed for `kReverseHold` puts the vehicle in reverse (and
// throttle takes it back out): BRAKE stops the bus first, and only a held BRAKE backs it up.
constexpr float kReverseSwitch = 0.5f;  // m/s
constexpr float kReverseHold = 0.5f;    // seconds
// The engine's pull fades out over the last share of the speed limit instead of cutting off.
constexpr float kTaperShare = 0.1f;
// A holding bus slower than this, turning slower than this, for this long, goes to sleep.
constexpr float kSettleSpeed = 0.1f;  // m/s
constexpr float kSettleTurn = 0.1f;   // rad/s
constexpr float kSettleTime = 1.0f;   // seconds
// From this speed on the steered wheels turn only `highSpeedSteerAngle`.
constexpr float kHighSteerSpeed = 100.0f;  // km/h
// Tyres and bearings, as a share of the weight: a coasting bus slows down by itself.
constexpr float kRollingResistance = 0.012f;
// Off the gas in gear the running engine holds the bus back in proportion to its speed (per
// second: deceleration in m/s² per m/s). With the tyres, a bus coasting from 50 km/h on a level
// road loses about 15 km/h in 10 s. It pushes on the body, not through Bullet's wheel brake, and
// takes only products of the velocity, which the desktop and the browser compute alike.
constexpr float kEngineDrag = 0.025f;
// Over the limit (the limit was lowered) the engine brakes this share of the full brake.
constexpr float kEngineBrakeShare = 0.3f;
constexpr float kEngineBrakeRange = 10.0f;  // km/h over the limit for the full share

GameObject* FindBelow(const GameObject& root, const std::string& name) {
  for (GameObject* child : root.children()) {
    if (child->name() == name) return child;
    if (GameObject* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Steps the raycast vehicle inside Bullet's step, unless its body was replaced, frozen
// (kinematic) or put to sleep since the controller last looked.
class VehicleAction : public btActionInterface {
 public:
  explicit VehicleAction(VehicleController& owner) : owner_(owner) {}
  void updateAction(btCollisionWorld* world, btScalar dt) override {
    if (owner_.ChassisCurrent()) owner_.vehicle()->updateAction(world, dt);
  }
  void debugDraw(btIDebugDraw*) override {}

 private:
  VehicleController& owner_;
};

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() { DestroyVehicle(); }

void VehicleController::OnEnable() {
  ClaimPlayerSlot();
  const std::optional<std::string> problem = Problem();
  faulty_ = problem.has_value();
  if (faulty_) {
    log::Error(fmt::format("vehicle: VehicleController on \"{}\": {}; it will not drive",
                           gameObject().Path(), *problem));
  }
  wheel_objects_.clear();
  for (const std::string& name : wheelNames) {
    GameObject* wheel = name.empty() ? nullptr : FindBelow(gameObject(), name);
    wheel_objects_.push_back(wheel ? wheel->id() : 0);
  }
}

void VehicleController::OnDisable() {
  DestroyVehicle();
  VehicleKit* globals = kit();
  if (globals && globals->playerVehicle == gameObject().ref()) globals->playerVehicle = {};
}

VehicleKit* VehicleController::kit() const { return services().vehicles; }

void VehicleController::ClaimPlayerSlot() {
  VehicleKit* globals = kit();
  if (!globals) return;
  const GameObject* holder = world().Resolve(globals->playerVehicle);
  const auto* other = holder ? holder->GetComponent<VehicleController>() : nullptr;
  if (!other || !other->isActiveAndEnabled()) globals->playerVehicle = gameObject().ref();
}

bool VehicleController::IsPlayerVehicle() const {
  const VehicleKit* globals = kit();
  return globals && globals->playerVehicle == gameObject().ref();
}

void VehicleController::OverrideControls(const DrivingControls& controls) {
  override_controls_ = controls;
  override_ = true;
}

bool VehicleController::ChassisCurrent() const {
  if (!vehicle_ || !body_ || body_->bulletBody() != chassis_) return false;
  return chassis_->isActive() && !chassis_->isStaticOrKinematicObject();
}

std::optional<std::string> VehicleController::Problem() const {
  const int count = static_cast<int>(wheelPositions.size());
  if (count == 0) return "wheelPositions: expected at least one [x, y, z]";
  if (wheelRadius <= 0.0f) return "wheelRadius: expected metres > 0";
  if (suspensionRestLength < 0.0f) return "suspensionRestLength: expected metres >= 0";
  if (maxSuspensionForce <= 0.0f) return "maxSuspensionForce: expected newtons > 0";
  for (const auto* list : {&steeredWheels, &drivenWheels}) {
    for (int wheel : *list) {
      if (wheel < 0 || wheel >= count) {
        return fmt::format("{}: wheel {} is not one of the {} wheelPositions",
                           list == &steeredWheels ? "steeredWheels" : "drivenWheels", wheel, count);
      }
    }
  }
  return std::nullopt;
}

bool VehicleController::EnsureVehicle() {
  if (faulty_) return false;
  if (!body_) body_ = gameObject().GetComponent<Rigidbody>();
  btRigidBody* current = body_ ? body_->bulletBody() : nullptr;
  if (current != chassis_ || (current && !vehicle_)) {
    DestroyVehicle();
    if (current && services().physics) BuildVehicle(*current);
  }
  return vehicle_ != nullptr;
}

void VehicleController::BuildVehicle(btRigidBody& chassis) {
  btDiscreteDynamicsWorld& dynamics = services().physics->dynamicsWorld();
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = suspensionStiffness;
  tuning.m_suspensionCompression = dampingCompression;
  tuning.m_suspensionDamping = dampingRelaxation;
  tuning.m_maxSuspensionTravelCm = maxSuspensionTravel * 100.0f;
  tuning.m_frictionSlip = frictionSlip;
  tuning.m_maxSuspensionForce = maxSuspensionForce;
  raycaster_ = std::make_unique<WheelRaycaster>(dynamics, chassis);
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // right X, up Y, forward Z, as transforms
  // Straight down, axle along -X: Bullet's wheel frame then matches the body's at rest.
  const btVector3 down(0.0f, -1.0f, 0.0f);
  const btVector3 axle(-1.0f, 0.0f, 0.0f);
  for (size_t i = 0; i < wheelPositions.size(); ++i) {
    btWheelInfo& wheel =
        vehicle_->addWheel(ToBullet(wheelPositions[i]), down, axle, suspensionRestLength,
                           wheelRadius, tuning, Contains(steeredWheels, static_cast<int>(i)));
    wheel.m_rollInfluence = rollInfluence;
  }
  vehicle_->resetSuspension();
  action_ = std::make_unique<VehicleAction>(*this);
  dynamics.addAction(action_.get());
  chassis_ = &chassis;
}

void VehicleController::DestroyVehicle() {
  if (action_ && services().physics)
    services().physics->dynamicsWorld().removeAction(action_.get());
  action_.reset();
  vehicle_.reset();
  raycaster_.reset();
  chassis_ = nullptr;
}

void VehicleController::ResetMotion() {
  steerInput = 0.0f;
  reversing = false;
  brake_held_still_ = 0.0f;
  speed = 0.0f;
  if (!body_) body_ = gameObject().GetComponent<Rigidbody>();
  if (body_) {
    body_->SetVelocity(glm::vec3(0.0f));
    body_->SetAngularVelocity(glm::vec3(0.0f));
  }
  if (!vehicle_) return;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    SteerWheel(i, 0.0f);
    vehicle_->applyEngineForce(0.0f, i);
    vehicle_->getWheelInfo(i).m_deltaRotation = 0.0f;
  }
  vehicle_->resetSuspension();
}

int VehicleController::WheelsOnGround() const {
  if (!vehicle_) return 0;
  int touching = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    if (vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) ++touching;
  }
  return touching;
}

DrivingControls VehicleController::ReadControls() const {
  if (override_) return override_controls_;
  const VehicleKit* globals = kit();
  if (globals && IsPlayerVehicle()) return globals->input.Combined();
  return {};
}

void VehicleController::FixedUpdate() {
  if (!EnsureVehicle() || chassis_->isStaticOrKinematicObject()) {
    speed = 0.0f;
    return;
  }
  const btVector3 velocity = chassis_->getLinearVelocity();
  const float forward = velocity.dot(vehicle_->getForwardVector());
  // Along the road only: Bullet leaves the suspension's last push (g * step, upwards) in the
  // velocity of a bus at rest.
  const btVector3 up = chassis_->getWorldTransform().getBasis().getColumn(1);
  speed = (velocity - up * velocity.dot(up)).length() * kKmhPerMs;
  TakeOutSpin();
  const DrivingControls controls = ReadControls();
  Steer(controls.steer);
  Drive(controls, forward);
  const float limit = reversing ? maxReverseSpeed : maxspeed;
  engineRpm = limit > 0.0f ? std::clamp(std::abs(forward) * kKmhPerMs / limit, 0.0f, 1.0f) : 0.0f;
}

// Bullet turns a wheel by its steering angle and spin through the C library's sin and cos,
// which the desktop's and the browser's compute an ulp apart now and then: enough for two
// builds to drive apart. So Bullet sees neither: the steered axle is turned here (sines and
// cosines of + - * / only) with Bullet's steering at 0, and the spin Bullet adds each step is
// taken out before the next one and kept for the wheel models alone.
void VehicleController::SteerWheel(int wheel, float radians) {
  const glm::vec2 turn = portable::SinCosSmall(radians);  // (sin, cos)
  btWheelInfo& info = vehicle_->getWheelInfo(wheel);
  info.m_steering = 0.0f;
  info.m_wheelAxleCS = btVector3(-turn.y, 0.0f, turn.x);  // the axle at rest points along -X
}

void VehicleController::TakeOutSpin() {
  if (spin_.size() != static_cast<size_t>(vehicle_->getNumWheels())) {
    spin_.assign(static_cast<size_t>(vehicle_->getNumWheels()), 0.0f);
  }
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    btWheelInfo& info = vehicle_->getWheelInfo(i);
    spin_[static_cast<size_t>(i)] =
        std::remainder(spin_[static_cast<size_t>(i)] + info.m_rotation, glm::two_pi<float>());
    info.m_rotation = 0.0f;
  }
}

void VehicleController::Steer(float target) {
  if (!canControl) target = 0.0f;
  const float step = steerSpeed * kStep;
  const float before = steerInput;
  steerInput += std::clamp(target - steerInput, -step, step);
  // A bus at speed turns the wheel less: the same input gives a wider curve.
  const float share = std::clamp(speed / kHighSteerSpeed, 0.0f, 1.0f);
  const float degrees = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * share;
  const float angle = steerInput * glm::radians(degrees);  // positive: to the right
  for (int wheel : steeredWheels) {
    if (wheel >= 0 && wheel < vehicle_->getNumWheels()) SteerWheel(wheel, angle);
  }
  // Turning the wheel wakes a sleeping bus; holding it turned lets it settle again.
  if (steerInput != before) chassis_->activate(true);
}

void VehicleController::Drive(const DrivingControls& controls, float forward_speed) {
  const bool may_drive = engineRunning && canControl;
  float drive = 0.0f;  // -1 full reverse .. 1 full forward
  float pedal = may_drive ? controls.brake : 1.0f;
  if (may_drive) {
    const bool braking_still =
        controls.brake > 0.0f && controls.throttle == 0.0f && forward_speed < kReverseSwitch;
    brake_held_still_ = braking_still ? brake_held_still_ + kStep : 0.0f;
    if (!reversing && brake_held_still_ >= kReverseHold - 1e-4f) {
      reversing = true;
    } else if (reversing && controls.throttle > 0.0f && forward_speed > -kReverseSwitch) {
      reversing = false;
    }
    drive = reversing ? -controls.brake : controls.throttle;
    pedal = reversing ? controls.throttle : controls.brake;
    if (useFuel && fuelTank <= 0.0f) drive = 0.0f;
  } else {
    reversing = false;
    brake_held_still_ = 0.0f;
  }
  onThrottle = drive != 0.0f;

  const float limit = reversing ? maxReverseSpeed : maxspeed;
  const float along_kmh = (reversing ? -forward_speed : forward_speed) * kKmhPerMs;
  const float taper =
      limit > 0.0f ? std::clamp((limit - along_kmh) / (kTaperShare * limit), 0.0f, 1.0f) : 0.0f;
  const float weight = body_->mass * 9.81f;
  const float wheels = static_cast<float>(std::max(1, vehicle_->getNumWheels()));
  float brake_force = pedal * brakeTorque / wheelRadius;  // newtons per wheel
  if (along_kmh > limit && drive != 0.0f) {
    const float over = std::min((along_kmh - limit) / kEngineBrakeRange, 1.0f);
    brake_force = std::max(brake_force, over * kEngineBrakeShare * brakeTorque / wheelRadius);
  }
  if (drive == 0.0f && pedal == 0.0f) brake_force = kRollingResistance * weight / wheels;
  const bool holding = drive == 0.0f && std::abs(forward_speed) < kStandStill;
  if (holding) {
    brake_force = brakeTorque / wheelRadius;
    HoldOnSlope();
  }
  SettleWhenStill(holding);
  const bool in_gear = may_drive && !(useFuel && fuelTank <= 0.0f);  // a dry engine has stalled
  if (in_gear && drive == 0.0f && pedal == 0.0f && !holding) EngineDrag(forward_speed);

  const float driven = static_cast<float>(std::max<size_t>(1, drivenWheels.size()));
  const float engine_force = drive * taper * maxEngineTorque * driveRatio / wheelRadius / driven;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const bool is_driven = Contains(drivenWheels, i);
    const bool locked = is_driven && controls.handbrake;
    // Bullet ignores a wheel's brake while its engine force is not zero.
    vehicle_->applyEngineForce(is_driven && !locked ? engine_force : 0.0f, i);
    const float force = locked ? std::max(brake_force, handbrakeTorque / wheelRadius) : brake_force;
    vehicle_->setBrake(force * kStep, i);  // Bullet takes the brake as an impulse per step
  }
  BurnFuel(drive);
  if (drive != 0.0f) chassis_->activate(true);
}

void VehicleController::EngineDrag(float forward_speed) {
  const btVector3 forward = vehicle_->getForwardVector();
  chassis_->applyCentralForce(forward * (-kEngineDrag * forward_speed * body_->mass));
}

// Brakes stop wheels, but Bullet's raycast vehicle only cancels the speed gravity gave the body
// after each step, so a braked bus would creep down a slope. Standing still, the tyres' static
// friction carries the slope's pull instead, up to their grip.
void VehicleController::HoldOnSlope() {
  btVector3 normal(0.0f, 0.0f, 0.0f);
  int touching = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const btWheelInfo::RaycastInfo& ray = vehicle_->getWheelInfo(i).m_raycastInfo;
    if (!ray.m_isInContact) continue;
    normal += ray.m_contactNormalWS;
    ++touching;
  }
  if (touching * 2 < vehicle_->getNumWheels() || normal.length2() == 0.0f) return;
  normal.normalize();
  const btVector3 gravity = chassis_->getGravity();
  const btVector3 along_ground = gravity - normal * gravity.dot(normal);
  btVector3 hold = -along_ground * body_->mass;
  const float grip = frictionSlip * body_->mass * std::abs(gravity.dot(normal));
  if (hold.length() > grip) hold *= grip / hold.length();
  chassis_->applyCentralForce(hold);
}

// Braked wheels leave a standing bus rocking on its springs for ever (Bullet never counts it as
// still: the suspension's push stays in its velocity). Once it has stood still a moment it goes
// to sleep; a drive input or a knock from another body wakes it.
void VehicleController::SettleWhenStill(bool holding) {
  const bool still = holding && speed < kSettleSpeed * kKmhPerMs &&
                     chassis_->getAngularVelocity().length() < kSettleTurn;
  still_time_ = still ? still_time_ + kStep : 0.0f;
  if (still_time_ >= kSettleTime) body_->Sleep();
}

void VehicleController::BurnFuel(float drive) {
  if (!useFuel || drive == 0.0f) return;
  fuelTank = std::max(0.0f, fuelTank - fuelConsumption * std::abs(drive) * kStep);
}

void VehicleController::LateUpdate() {
  if (vehicle_) ShowWheels();
}

void VehicleController::ShowWheels() {
  const size_t count =
      std::min(wheel_objects_.size(), static_cast<size_t>(vehicle_->getNumWheels()));
  for (size_t i = 0; i < count; ++i) {
    GameObject* wheel = wheel_objects_[i] ? world().Resolve(wheel_objects_[i]) : nullptr;
    if (!wheel) continue;
    // As Bullet placed it in the last step: recomputing it here would clear the contacts.
    const btTransform& pose = vehicle_->getWheelInfo(static_cast<int>(i)).m_worldTransform;
    const float spin = i < spin_.size() ? spin_[i] : 0.0f;
    wheel->transform().SetPosition(ToGlm(pose.getOrigin()));
    wheel->transform().SetRotation(ToGlm(pose.getRotation()) *
                                   glm::angleAxis(spin, glm::vec3(1.0f, 0.0f, 0.0f)));
  }
}

}  // namespace engine
