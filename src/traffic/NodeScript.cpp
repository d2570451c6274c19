#include "traffic/NodeScript.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "traffic/CarPath.h"
#include "traffic/PathRules.h"

CarPath* NodeScript::Path() const { return Resolve(engine::Ref<CarPath>{{Car}}); }
NodeScript* NodeScript::Before() const { return Resolve(engine::Ref<NodeScript>{{BefNode}}); }
NodeScript* NodeScript::After() const { return Resolve(engine::Ref<NodeScript>{{AftNode}}); }

void NodeScript::Start() {
  ThisNodeClass = {gameObject().ref(), Speed};
  CarPath* car = Path();
  if (!car) return;
  if (std::find(car->Nodes.begin(), car->Nodes.end(), gameObject().ref()) != car->Nodes.end()) {
    return;
  }
  // A node the vehicle does not list yet: join the neighbours and collect the list again.
  if (NodeScript* after = After(); after && after->BefNode != gameObject().ref()) {
    after->BefNode = gameObject().ref();
  }
  if (NodeScript* before = Before(); before && before->AftNode != gameObject().ref()) {
    before->AftNode = gameObject().ref();
  }
  car->CollectNodes();
}

void NodeScript::OnDestroy() { Unlink(); }

void NodeScript::Unlink() {
  if (CarPath* car = Path()) {
    std::erase(car->Nodes, gameObject().ref());
    // Only an entry that still carries this node's mirrored speed goes.
    auto entry = std::find(car->NodesProperties.begin(), car->NodesProperties.end(), ThisNodeClass);
    if (entry != car->NodesProperties.end()) car->NodesProperties.erase(entry);
  }
  NodeScript* before = Before();
  NodeScript* after = After();
  if (before) before->AftNode = AftNode;
  if (after) after->BefNode = BefNode;
}

void NodeScript::AddNode() {
  if (CarPath* car = Path()) car->AddNode();
}

void NodeScript::RemoveNode() {
  Unlink();
  // Nothing is left for the clean-up when the object goes at the end of the frame.
  Car = {};
  BefNode = {};
  AftNode = {};
  world().Destroy(gameObject());
}

void NodeScript::UpdateCurvePoints() {
  const NodeScript* before = Before();
  const NodeScript* after = After();
  if (CurvePoint && !after) engine::log::Warn("There must be another node after the curve node");
  const glm::vec3 here = transform().position();
  if (before)
    CurveStartPoint = pathrules::ArcEnd(here, before->transform().position(), EntryDistance);
  if (after) CurveEndPoint = pathrules::ArcEnd(here, after->transform().position(), ExitDistance);
}
