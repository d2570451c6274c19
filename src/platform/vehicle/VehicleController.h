#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/vehicle/DrivingInput.h"

class btRaycastVehicle;
class btRigidBody;

namespace engine {

class Rigidbody;
class VehicleAction;
class WheelRaycaster;
struct VehicleKit;

// The kit's car controller: drives the Rigidbody of its own object as a Bullet raycast vehicle.
// Only the kit's active player vehicle reads the driving input; any other one stands braked.
// A vehicle drives only while its engine runs, the player has control and (when it uses fuel)
// its tank is not empty; otherwise, and whenever it stands still with no throttle, its brakes
// hold it, on a slope too. The body's mass is the Rigidbody's (a bus: 10000 kg).
class VehicleController : public Component {
 public:
  bool engineRunning = true;
  bool canControl = true;
  float maxspeed = 100.0f;            // km/h; the engine pulls no more at it
  float maxReverseSpeed = 20.0f;      // km/h
  float maxEngineTorque = 250.0f;     // N·m at the crankshaft
  float driveRatio = 20.0f;           // gearbox times axle: wheel torque per engine torque
  float brakeTorque = 7500.0f;        // N·m per wheel at full brake
  float handbrakeTorque = 12000.0f;   // N·m per driven wheel
  float maxSteerAngle = 32.0f;        // degrees, standing still
  float highSpeedSteerAngle = 10.0f;  // degrees, at 100 km/h and above
  float steerSpeed = 1.5f;            // steering input units per second (lock to lock: 1.3 s)

  bool useFuel = false;
  float fuelTank = 62.0f;          // units left
  float fuelTankCapacity = 62.0f;  // units
  float fuelConsumption = 0.1f;    // units per second at full throttle

  // Engine sounds, volumes 0..1, read by the sound of the bus.
  float idleEngineVolume = 0.6f;
  float minEngineVolume = 0.2f;
  float maxEngineVolume = 0.9f;
  float highEngineVolume = 0.7f;     // high revolutions, on throttle
  float highEngineOffVolume = 0.5f;  // high revolutions, coasting
  // The master of the engine's sounds, 0..1 (the effects volume setting; 0 mutes): it scales the
  // volumes above, which keep the balance between the engine's loops.
  float soundVolume = 1.0f;

  // Wheels: connection points in the body's local frame (metres), in the order the index lists
  // and `wheelNames` use. The defaults fit a 12 m bus (wheelbase 6 m) whose origin rides
  // 0.85 m above the road.
  std::vector<glm::vec3> wheelPositions{
      {-1.05f, 0.0f, 3.2f}, {1.05f, 0.0f, 3.2f}, {-1.05f, 0.0f, -2.8f}, {1.05f, 0.0f, -2.8f}};
  std::vector<int> steeredWheels{0, 1};
  std::vector<int> drivenWheels{2, 3};
  // Child objects (anywhere below this object) that show the wheels; "" or missing: none.
  // Each takes its wheel's pose, steering and spin included, every frame; a wheel model at rest
  // faces the way the bus does.
  std::vector<std::string> wheelNames;
  float wheelRadius = 0.5f;            // metres
  float suspensionRestLength = 0.45f;  // metres
  float suspensionStiffness = 25.0f;   // per second squared (Bullet scales it by the mass)
  float dampingCompression = 4.0f;
  float dampingRelaxation = 5.0f;
  float maxSuspensionTravel = 0.3f;      // metres
  float maxSuspensionForce = 200000.0f;  // newtons per wheel; Bullet's 6000 drops a bus
  float frictionSlip = 1.2f;             // tyre grip: friction force per newton of load
  float rollInfluence = 0.1f;            // 1 rolls like a real body; less keeps a tall bus up

  // State, updated every physics step.
  float speed = 0.0f;       // km/h along the road, >= 0: what the speed label shows
  float engineRpm = 0.0f;   // 0 idle .. 1 at maxspeed
  float steerInput = 0.0f;  // -1..1 after smoothing
  bool reversing = false;
  bool onThrottle = false;  // the engine is driving the wheels (forward or in reverse)

  VehicleController();
  ~VehicleController() override;

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  void StartEngine() { engineRunning = true; }
  void KillEngine() { engineRunning = false; }
  // After a teleport: no speed, wheels straight, out of reverse.
  void ResetMotion();
  // Drives with these controls instead of the kit's input (traffic, tests); cleared by
  // ClearControls.
  void OverrideControls(const DrivingControls& controls);
  void ClearControls() { override_ = false; }

  // What is wrong with the authored values ("field: what was expected"), if anything; such a
  // vehicle logs it once and does not drive.
  std::optional<std::string> Problem() const;
  bool IsPlayerVehicle() const;
  int WheelsOnGround() const;

  // For the Bullet action: the vehicle may step only on the body it was built on.
  bool ChassisCurrent() const;
  btRaycastVehicle* vehicle() const { return vehicle_.get(); }

 private:
  bool EnsureVehicle();
  void BuildVehicle(btRigidBody& chassis);
  void DestroyVehicle();
  void ClaimPlayerSlot();
  DrivingControls ReadControls() const;
  void Steer(float target);
  void SteerWheel(int wheel, float radians);
  void TakeOutSpin();
  void Drive(const DrivingControls& controls, float forward_speed);
  void Hold(float brake_force);
  void HoldOnSlope();
  void EngineDrag(float forward_speed);
  void SettleWhenStill(bool holding);
  void BurnFuel(float drive);
  void ShowWheels();
  VehicleKit* kit() const;

  Rigidbody* body_ = nullptr;
  btRigidBody* chassis_ = nullptr;  // the body the vehicle was built on
  std::unique_ptr<WheelRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::unique_ptr<VehicleAction> action_;
  std::vector<uint64_t> wheel_objects_;  // ids of the wheel visuals, 0 for none
  std::vector<float> spin_;              // radians each wheel has turned, for its model only
  DrivingControls override_controls_;
  bool override_ = false;
  float brake_held_still_ = 0.0f;  // seconds BRAKE has been held at a standstill
  float still_time_ = 0.0f;        // seconds the holding vehicle has stood still
  bool faulty_ = false;            // Problem() found something when enabled
};

}  // namespace engine
