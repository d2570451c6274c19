/*
 * Enters the traffic components in the type registry, pairing each type, field and method with a
 * string name. RegisterTrafficTypes is the entry point for other code and runs the two helpers,
 * one for node paths and one for the remaining behaviours. The compiler checks that a member
 * exists but not that its string matches, so a rename has to be made in both places by hand.
 */
#include "traffic/TrafficTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "traffic/CarPath.h"
#include "traffic/HighwayTarffic.h"
#include "traffic/NodeScript.h"
#include "traffic/Pedestrian.h"
#include "traffic/TrafficController.h"
#include "traffic/TrafficData.h"
#include "traffic/TrafficPhysicsRange.h"

namespace {

void RegisterNodePaths(engine::TypeRegistry& types) {
  types.Register<CarPath>("CarPath")
      .Optional("Nodes", &CarPath::Nodes)
      .Optional("RotationSpeed", &CarPath::RotationSpeed)
      .Optional("NodeThreshold", &CarPath::NodeThreshold)
      .Optional("Repeat", &CarPath::Repeat)
      .Optional("ReverseDirections", &CarPath::ReverseDirections)
      .Optional("SingleSpeedForAllNodes", &CarPath::SingleSpeedForAllNodes)
      .Optional("SingleSpeed", &CarPath::SingleSpeed)
      .Optional("NodeParent", &CarPath::NodeParent)
      .State("NumberOfTurnPoints", &CarPath::NumberOfTurnPoints)
      .State("points", &CarPath::points)
      .State("OriginalSpeed", &CarPath::OriginalSpeed)
      .State("pointNumber", &CarPath::pointNumber)
      .State("nodeNumber", &CarPath::nodeNumber)
      .Operation("AddNode", &CarPath::AddNode)
      .Operation("RemoveNode", &CarPath::RemoveNode)
      .Operation("ReevaluatePath", &CarPath::ReevaluatePath)
      .Operation("RecalculatePath", &CarPath::RecalculatePath)
      .Operation("SampleRotation", &CarPath::SampleRotation)
      .Operation("MTSP", &CarPath::MTSP);
  // ThisNodeClass is not in this list: NodeScript::Start fills it from the object's own reference
  // and Speed. The two curve points are, because UpdateCurvePoints computes them while authoring
  // and Start does not.
  types.Register<NodeScript>("NodeScript")
      .Optional("CurvePoint", &NodeScript::CurvePoint)
      .Optional("StopPoint", &NodeScript::StopPoint)
      .Optional("SmoothStopping", &NodeScript::SmoothStopping)
      .Optional("StopTime", &NodeScript::StopTime)
      .Optional("EntryDistance", &NodeScript::EntryDistance)
      .Optional("ExitDistance", &NodeScript::ExitDistance)
      .Optional("Speed", &NodeScript::Speed)
      .Optional("BefNode", &NodeScript::BefNode)
      .Optional("AftNode", &NodeScript::AftNode)
      .Optional("CurveStartPoint", &NodeScript::CurveStartPoint)
      .Optional("CurveEndPoint", &NodeScript::CurveEndPoint)
      .Optional("Car", &NodeScript::Car)
      .Operation("AddNode", &NodeScript::AddNode)
      .Operation("RemoveNode", &NodeScript::RemoveNode)
      .Operation("UpdateCurvePoints", &NodeScript::UpdateCurvePoints);
}

void RegisterTrafficBehaviours(engine::TypeRegistry& types) {
  types.Register<TrafficController>("TrafficController");
  types.Register<TrafficData>("TrafficData");
  // The string "IsTrigger" is also the one OnTriggerEnter passes to Invoke, so the two spellings
  // belong together.
  types.Register<HighwayTarffic>("HighwayTarffic")
      .State("thisOne", &HighwayTarffic::thisOne)
      .State("bodyCollider", &HighwayTarffic::bodyCollider)
      .State("Pos", &HighwayTarffic::Pos)
      .State("PosY", &HighwayTarffic::PosY)
      .Operation("IsTrigger", &HighwayTarffic::IsTrigger);
  types.Register<Pedestrian>("Pedestrian");
  // The member list and step counter are left out: FixedUpdate collects the list again whenever
  // its size differs from the child count. With the defaults of 60 and 15, a child leaves the
  // physics world beyond 75 m and returns under 60 m; a margin of 0 would let one hovering at the
  // limit switch back and forth.
  types.Register<TrafficPhysicsRange>("TrafficPhysicsRange")
      .Optional("range", &TrafficPhysicsRange::range)
      .Optional("margin", &TrafficPhysicsRange::margin);
}

}  // namespace

void RegisterTrafficTypes(engine::TypeRegistry& types) {
  RegisterNodePaths(types);
  RegisterTrafficBehaviours(types);
}
