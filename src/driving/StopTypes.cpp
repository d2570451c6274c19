/*
 * Describes the stop, passenger and finish components to the engine's type registry, tying string
 * names to member pointers. RegisterStopTypes is the entry point; it runs two local helpers and
 * then adds Finish itself. The strings are independent of the C++ names, so renaming a member does
 * not change the name it is registered under.
 */
#include "driving/BoardPassengersTrigger.h"
#include "driving/BusStop.h"
#include "driving/DrivingTypes.h"
#include "driving/DropOffPassenger.h"
#include "driving/Finish.h"
#include "driving/Passenger.h"
#include "driving/StopCollider.h"
#include "platform/scene/TypeRegistry.h"

namespace {

void RegisterStops(engine::TypeRegistry& types) {
  types.Register<BoardPassengersTrigger>("BoardPassengersTrigger")
      .Field("cutSceneCamera", &BoardPassengersTrigger::cutSceneCamera)
      .Field("stop1", &BoardPassengersTrigger::stop1)
      .Field("stop3", &BoardPassengersTrigger::stop3)
      .Field("boardTrigger2", &BoardPassengersTrigger::boardTrigger2)
      .Field("stop2", &BoardPassengersTrigger::stop2)
      .Field("finish", &BoardPassengersTrigger::finish)
      .State("orgDrag", &BoardPassengersTrigger::orgDrag);
  // The instance pointer is static and belongs to no single object, so the process-start callback
  // nulls it rather than leaving a value from an earlier start.
  types.Register<BusStop>("BusStop")
      .Instance("instance", &BusStop::instance)
      .OnProcessStart([] { BusStop::instance = nullptr; })
      .Operation("BoardAtBusStop", &BusStop::BoardAtBusStop)
      .Operation("DropAtBusStop", &BusStop::DropAtBusStop);
  // The pointer gets the same reset as the one in BusStop.
  types.Register<StopCollider>("StopCollider")
      .Optional("passengers", &StopCollider::passengers)
      .Instance("instance", &StopCollider::instance)
      .OnProcessStart([] { StopCollider::instance = nullptr; });
}

void RegisterPassengers(engine::TypeRegistry& types) {
  types.Register<Passenger>("Passenger")
      .State("doorPos", &Passenger::doorPos)
      .State("startMoving", &Passenger::startMoving)
      .Operation("BusArrived", &Passenger::BusArrived);
  types.Register<DropOffPassenger>("DropOffPassenger")
      .State("targetTransform", &DropOffPassenger::targetTransform);
}

}  // namespace

void RegisterStopTypes(engine::TypeRegistry& types) {
  RegisterStops(types);
  RegisterPassengers(types);
  types.Register<Finish>("Finish").Optional("cutSceneCamera", &Finish::cutSceneCamera);
}
