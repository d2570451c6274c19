/*
 * Describes the driving components to the type registry, tying a text name to each listed member
 * so that they can be reached by name. VehicleController has the longest list, so two helpers fill
 * its builder before its state and operations are added; the other components take one chain each.
 * The names are literals separate from the C++ members: renaming a member leaves its registered
 * name as it was, and a new field stays unregistered until it gets a line here.
 */
#include "platform/vehicle/VehicleTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/vehicle/Dashboard.h"
#include "platform/vehicle/DrivingCamera.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/TiltSteering.h"
#include "platform/vehicle/TouchDrivingButton.h"
#include "platform/vehicle/VehicleController.h"

namespace engine {
namespace {

using V = VehicleController;

// VehicleController reads the driving values afresh in each physics step, so a change acts on the
// next one. With the defaults, full throttle gives 250 * 20 / 0.5 / 2 = 5000 N on each of the two
// driven wheels, fading from 90 km/h to nothing at 100. fuelTank is both the starting amount and
// the running one: BurnFuel lowers it in place.
void RegisterDriving(TypeBuilder<V>& type) {
  type.Optional("engineRunning", &V::engineRunning)
      .Optional("canControl", &V::canControl)
      .Optional("maxspeed", &V::maxspeed)
      .Optional("maxReverseSpeed", &V::maxReverseSpeed)
      .Optional("maxEngineTorque", &V::maxEngineTorque)
      .Optional("driveRatio", &V::driveRatio)
      .Optional("brakeTorque", &V::brakeTorque)
      .Optional("handbrakeTorque", &V::handbrakeTorque)
      .Optional("maxSteerAngle", &V::maxSteerAngle)
      .Optional("highSpeedSteerAngle", &V::highSpeedSteerAngle)
      .Optional("steerSpeed", &V::steerSpeed)
      .Optional("useFuel", &V::useFuel)
      .Optional("fuelTank", &V::fuelTank)
      .Optional("fuelTankCapacity", &V::fuelTankCapacity)
      .Optional("fuelConsumption", &V::fuelConsumption)
      .Optional("idleEngineVolume", &V::idleEngineVolume)
      .Optional("soundVolume", &V::soundVolume)
      .Optional("minEngineVolume", &V::minEngineVolume)
      .Optional("maxEngineVolume", &V::maxEngineVolume)
      .Optional("highEngineVolume", &V::highEngineVolume)
      .Optional("highEngineOffVolume", &V::highEngineOffVolume);
}

// The index lists must fit wheelPositions: with two positions and the default drivenWheels {2, 3},
// Problem() rejects wheel 2 and the vehicle does not drive. Names are resolved in OnEnable and the
// suspension tuning is copied when the Bullet vehicle is built, so later changes to those wait for
// the next time.
void RegisterWheels(TypeBuilder<V>& type) {
  type.Optional("wheelPositions", &V::wheelPositions)
      .Optional("steeredWheels", &V::steeredWheels)
      .Optional("drivenWheels", &V::drivenWheels)
      .Optional("wheelNames", &V::wheelNames)
      .Optional("wheelRadius", &V::wheelRadius)
      .Optional("suspensionRestLength", &V::suspensionRestLength)
      .Optional("suspensionStiffness", &V::suspensionStiffness)
      .Optional("dampingCompression", &V::dampingCompression)
      .Optional("dampingRelaxation", &V::dampingRelaxation)
      .Optional("maxSuspensionTravel", &V::maxSuspensionTravel)
      .Optional("maxSuspensionForce", &V::maxSuspensionForce)
      .Optional("frictionSlip", &V::frictionSlip)
      .Optional("rollInfluence", &V::rollInfluence);
}

}  // namespace

void RegisterVehicleTypes(TypeRegistry& types) {
  TypeBuilder<V> type = types.Register<V>("VehicleController");
  RegisterDriving(type);
  RegisterWheels(type);
  // Results of the physics step, which overwrites them while the vehicle is driving. The two
  // operations only flip engineRunning; the next step then applies full brake if it is off.
  type.State("speed", &V::speed)
      .State("engineRpm", &V::engineRpm)
      .State("steerInput", &V::steerInput)
      .State("reversing", &V::reversing)
      .State("onThrottle", &V::onThrottle)
      .Operation("StartEngine", &V::StartEngine)
      .Operation("KillEngine", &V::KillEngine);
  types.Register<DrivingCamera>("DrivingCamera")
      .Optional("target", &DrivingCamera::target)
      .Optional("distance", &DrivingCamera::distance)
      .Optional("height", &DrivingCamera::height)
      .Optional("lookAhead", &DrivingCamera::lookAhead)
      .Optional("followRate", &DrivingCamera::followRate)
      .Optional("snapOnStart", &DrivingCamera::snapOnStart);
  types.Register<Dashboard>("Dashboard")
      .Optional("rpmBar", &Dashboard::rpmBar)
      .Optional("gearText", &Dashboard::gearText)
      .Optional("fuelBar", &Dashboard::fuelBar)
      .Optional("speedText", &Dashboard::speedText);
  types.Register<EngineSound>("EngineSound")
      .Optional("idle", &EngineSound::idle)
      .Optional("rev", &EngineSound::rev);
  types.Register<SteeringWheel>("SteeringWheel")
      .Optional("knob", &SteeringWheel::knob)
      .Optional("knobRadius", &SteeringWheel::knobRadius)
      .Optional("maxAngle", &SteeringWheel::maxAngle)
      .Optional("returnSpeed", &SteeringWheel::returnSpeed)
      .State("steer", &SteeringWheel::steer);
  types.Register<TiltSteering>("TiltSteering")
      .Optional("deadZone", &TiltSteering::deadZone)
      .Optional("sensitivity", &TiltSteering::sensitivity);
  // Awake checks the key once, so it has to be set before then.
  types.Register<TouchDrivingButton>("TouchDrivingButton")
      .Optional("key", &TouchDrivingButton::key);
}

}  // namespace engine
