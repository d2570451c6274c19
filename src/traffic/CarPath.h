#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "traffic/NodeListClass.h"

class NodeScript;

// A vehicle that drives itself along its authored node path for as long as the scene runs: it
// moves straight from point to point in step with the physics loop at the speed of the node it
// heads for, turns toward where it goes, slows down to and waits at stop nodes, and on a looped
// path starts over after the last point. The nodes are the children of NodeParent.
class CarPath : public engine::Component {
 public:
  std::vector<engine::ObjectRef> Nodes;  // in path order: the children of NodeParent
  std::vector<NodeListClass> NodesProperties;
  float RotationSpeed = 50.0f;  // turning rate, per second; set by the speed bands
  int NumberOfTurnPoints = 100;
  float NodeThreshold = 0.25f;  // arrival radius, metres; set by the speed bands
  bool Repeat = true;           // a closed loop, started over after the last point
  bool ReverseDirections = false;
  bool SingleSpeedForAllNodes = false;
  float SingleSpeed = 0.0f;  // m/s
  engine::ObjectRef NodeParent;
  std::vector<glm::vec3> points;  // built at start, never saved
  glm::quat SampledRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float OriginalSpeed = 0.0f;  // the ramped node's own speed, shared by the vehicle's sequences
  // Where the running sequence heads (its point_number and node_number), for a vehicle shown
  // again after it was hidden.
  int pointNumber = 0;
  int nodeNumber = 0;

  void Start() override;
  void OnEnable() override;

  void AddNode();
  void RemoveNode();
  void ReevaluatePath();
  void RecalculatePath();
  void SampleRotation();
  void MTSP();

  // A new following sequence from the first point (not yet running).
  engine::Sequence Following();

  NodeScript* NodeAt(int index) const;  // nullptr outside Nodes or when gone
  // The children of NodeParent, in child order.
  void CollectNodes();
  void BuildPoints();

 private:
  engine::Sequence Following(int point_number, int node_number, double first_dt);
  std::vector<float> NodeSpeeds() const;
  void StartFollowing();
  // One approach pass: toward `target` at `speed` m/s for `dt` s, then the turn toward
  // points[point_number].
  void MoveAndTurn(const engine::Transform::Pose& now, const glm::vec3& target, int point_number,
                   float speed, float dt);
  // The first point from `point_number` on that the vehicle has yet to reach, passing only inner
  // arc samples (no node on them, not the path's last): a step along a curve passes several, and
  // with no stop or speed-up armed, reaching each changes nothing but the point headed for.
  int SkipReached(int point_number) const;
  // Along the segment from the node before `n` (P) to `n` (N): 0 at P, 1 at N.
  float Progress(const NodeScript& n, int node_number) const;
  bool started_ = false;
  // Per point of `points`: the node passed on reaching it (none for an inner arc sample), as
  // the nodes stood when the points were built.
  std::vector<engine::ObjectRef> passage_;
  struct NodeCacheEntry {
    uint64_t id = 0;       // the node object's id
    uint64_t version = 0;  // the world's membership version when it was last found alive
    NodeScript* node = nullptr;
  };
  mutable std::vector<NodeCacheEntry> node_cache_;  // by index of Nodes
  // The heading towards the point being approached. Driving straight at a point keeps the
  // direction to it, so it is worked out once per approach; a vehicle moved by anything else
  // (not standing where its last step left it) works it out afresh.
  struct Heading {
    int point = -1;
    bool beyond = false;  // towards the point after it, standing on it
    glm::vec3 left_at{0.0f};
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
  };
  Heading heading_;
};
