#include "traffic/CarPath.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "traffic/NodeScript.h"
#include "traffic/PathRules.h"

namespace {

constexpr const char* kTooFewNodes = "Too few nodes to follow";
constexpr const char* kNoNodeParent = "No Node Parent set, creating one automatically";
constexpr const char* kNoNodesToRemove = "No nodes to remove";

}  // namespace

NodeScript* CarPath::NodeAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= Nodes.size()) return nullptr;
  const engine::ObjectRef ref = Nodes[static_cast<size_t>(index)];
  // Asked every step: remember the component of each live node. A component lives as long as
  // its object and ids are never reused, so an entry for the same id is still good; while no
  // object has been made, moved or destroyed, none can have gone, so no lookup is needed either.
  if (node_cache_.size() != Nodes.size()) node_cache_.assign(Nodes.size(), {});
  NodeCacheEntry& entry = node_cache_[static_cast<size_t>(index)];
  const uint64_t version = world().membershipVersion();
  if (entry.id == ref.id && entry.version == version) return entry.node;
  engine::GameObject* object = Resolve(ref);
  if (!object) return nullptr;
  if (entry.id != ref.id) entry.node = object->GetComponent<NodeScript>();
  entry.id = ref.id;
  entry.version = version;
  return entry.node;
}

void CarPath::Start() {
  if (NodesProperties.empty()) {
    for (size_t i = 0; i < Nodes.size(); ++i) {
      if (NodeScript* node = NodeAt(static_cast<int>(i))) {
        NodesProperties.push_back(node->ThisNodeClass);
      }
    }
  }
  pathrules::Tuning tuning{NodeThreshold, RotationSpeed};
  pathrules::Tune(pathrules::Table::StartUp, NodeSpeeds(), tuning);
  NodeThreshold = tuning.NodeThreshold;
  RotationSpeed = tuning.RotationSpeed;
  BuildPoints();
  started_ = true;
  StartFollowing();
}

void CarPath::OnEnable() {
  // Hiding the vehicle ended its sequence: shown again, it drives on to the point it was
  // heading for rather than standing still for the rest of the scene.
  if (!started_ || Nodes.size() < 2 || points.empty()) return;
  if (engine::World& w = world(); w.scheduler().RunningCount(this) > 0) return;
  const int point = std::clamp(pointNumber, 0, static_cast<int>(points.size()) - 1);
  StartSequence(Following(point, nodeNumber, time().deltaTime()));
}

void CarPath::StartFollowing() {
  if (Nodes.size() > 1) {
    StartSequence(Following());
  } else {
    engine::log::Warn(kTooFewNodes);
  }
}

std::vector<float> CarPath::NodeSpeeds() const {
  std::vector<float> speeds;
  for (size_t i = 0; i < Nodes.size(); ++i) {
    if (const NodeScript* node = NodeAt(static_cast<int>(i))) speeds.push_back(node->Speed);
  }
  return speeds;
}

void CarPath::BuildPoints() {
  points.clear();
  for (size_t i = 0; i < Nodes.size(); ++i) {
    const NodeScript* node = NodeAt(static_cast<int>(i));
    if (!node) continue;
    if (node->CurvePoint) {
      const auto arc =
          pathrules::Arc(node->CurveStartPoint, node->transform().position(), node->CurveEndPoint);
      points.insert(points.end(), arc.begin(), arc.end());
    } else {
      points.push_back(node->transform().position());
    }
  }
  if (ReverseDirections) std::reverse(points.begin(), points.end());
  // The node each point passes: the first node standing on it or ending its arc there. Every
  // point is matched against every node, so each node's place is read once, not per point.
  struct Marks {
    engine::ObjectRef node;
    glm::vec3 at, arc_end;
  };
  std::vector<Marks> marks;
  for (size_t i = 0; i < Nodes.size(); ++i) {
    if (const NodeScript* node = NodeAt(static_cast<int>(i))) {
      marks.push_back({Nodes[i], node->transform().position(), node->CurveEndPoint});
    }
  }
  passage_.assign(points.size(), {});
  for (size_t p = 0; p < points.size(); ++p) {
    for (const Marks& m : marks) {
      if (pathrules::SamePoint(m.at, points[p]) || pathrules::SamePoint(m.arc_end, points[p])) {
        passage_[p] = m.node;
        break;
      }
    }
  }
}

void CarPath::CollectNodes() {
  Nodes.clear();
  if (engine::GameObject* parent = Resolve(NodeParent)) {
    for (const engine::GameObject* child : parent->children()) Nodes.push_back(child->ref());
  }
}

void CarPath::ReevaluatePath() {
  CollectNodes();
  RecalculatePath();
}

void CarPath::RecalculatePath() {
  NodesProperties.clear();
  for (size_t i = 0; i < Nodes.size(); ++i) {
    if (NodeScript* node = NodeAt(static_cast<int>(i))) {
      NodesProperties.push_back(node->ThisNodeClass);
    }
  }
  pathrules::Tuning tuning{NodeThreshold, RotationSpeed};
  pathrules::Tune(pathrules::Table::Recalculation, NodeSpeeds(), tuning);
  NodeThreshold = tuning.NodeThreshold;
  RotationSpeed = tuning.RotationSpeed;
  StopAllSequences();
  BuildPoints();
  StartFollowing();
}

void CarPath::AddNode() {
  engine::World& w = world();
  engine::GameObject* parent = Resolve(NodeParent);
  if (!parent) {
    engine::log::Warn(kNoNodeParent);
    parent = &w.CreateObject("NodeParent");
    NodeParent = parent->ref();
  }
  engine::GameObject& created = w.CreateObject("Node");
  auto& node = created.AddComponent<NodeScript>();
  if (NodeScript* last = NodeAt(static_cast<int>(Nodes.size()) - 1)) {
    node.BefNode = last->gameObject().ref();
    created.transform().SetPosition(last->transform().position());
    last->AftNode = created.ref();
    if (NodeScript* first = NodeAt(0)) first->BefNode = created.ref();
  } else {
    created.transform().SetPosition(transform().position());
  }
  created.SetParent(parent, true);
  node.Car = gameObject().ref();
  Nodes.push_back(created.ref());
}

void CarPath::RemoveNode() {
  if (Nodes.empty()) {
    engine::log::Warn(kNoNodesToRemove);
    return;
  }
  const engine::ObjectRef last = Nodes.back();
  if (NodeScript* node = NodeAt(static_cast<int>(Nodes.size()) - 1)) {
    // Its clean-up takes it out of the lists now; the object goes at the end of the frame.
    node->RemoveNode();
  }
  std::erase(Nodes, last);
  NodeScript* new_last = NodeAt(static_cast<int>(Nodes.size()) - 1);
  NodeScript* first = NodeAt(0);
  if (new_last && first && (new_last->CurvePoint || first->CurvePoint)) {
    new_last->CurvePoint = false;
    first->CurvePoint = false;
  }
}

void CarPath::SampleRotation() { SampledRotation = transform().rotation(); }

void CarPath::MTSP() {
  if (NodeScript* first = NodeAt(0)) transform().SetPosition(first->transform().position());
  transform().SetRotation(SampledRotation);
}
