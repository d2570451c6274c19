// The follower of a CarPath: one timed sequence that takes the points one after the other.
#include <glm/geometric.hpp>

#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "traffic/CarPath.h"
#include "traffic/NodeScript.h"
#include "traffic/PathRules.h"

namespace {

// A smooth stop counts as arrived once its node is this slow (m/s); a speed-up starts here.
constexpr float kStoppedSpeed = 0.05f;
constexpr float kSpeedUpFrom = 2.0f;

}  // namespace

float CarPath::Progress(const NodeScript& n, int node_number) const {
  const NodeScript* p = NodeAt(node_number - 1);
  if (!p) return 0.0f;
  const glm::vec3 from = p->transform().position();
  const float segment = glm::distance(n.transform().position(), from);
  if (segment == 0.0f) return 0.0f;
  return std::min(1.0f, glm::distance(transform().position(), from) / segment);
}

void CarPath::MoveAndTurn(const engine::Transform::Pose& now, const glm::vec3& target,
                          int point_number, float speed, float dt) {
  engine::Transform& t = transform();
  const glm::vec3& from = now.position;
  const glm::vec3 at = pathrules::MoveTowards(from, target, dt * speed);
  const size_t i = static_cast<size_t>(point_number);
  glm::vec3 d = points[i] - at;
  // Standing on the target: face the point after it.
  const bool beyond = d == glm::vec3(0.0f) && i + 1 < points.size();
  if (beyond) d = points[i + 1] - at;
  if (d == glm::vec3(0.0f)) return t.SetPosition(at);
  if (heading_.point != point_number || heading_.beyond != beyond || heading_.left_at != from) {
    heading_ = {point_number, beyond, at, pathrules::Facing(d)};
  }
  heading_.left_at = at;
  t.SetPositionAndRotation(at, pathrules::Blend(now.rotation, heading_.facing, dt * RotationSpeed));
}

int CarPath::SkipReached(int point_number) const {
  const glm::vec3 at = transform().position();
  const glm::vec3& last = points.back();
  auto i = static_cast<size_t>(point_number);
  while (i + 1 < points.size() && i < passage_.size() && passage_[i].empty() &&
         !pathrules::SamePoint(points[i], last) &&
         !(glm::distance(at, points[i]) > NodeThreshold)) {
    ++i;
  }
  return static_cast<int>(i);
}

engine::Sequence CarPath::Following(int point_number, int node_number, double first_dt) {
  double dt = first_dt;  // after a wait for the next physics step: the step's length
  while (static_cast<size_t>(point_number) < points.size()) {
    pointNumber = point_number;
    nodeNumber = node_number;
    // 1. Arm.
    NodeScript* n = NodeAt(node_number);
    const NodeScript* p = NodeAt(node_number - 1);
    bool stopping = false, accelerating = false;
    if (n && n->StopPoint && n->SmoothStopping) {
      stopping = true;
      OriginalSpeed = n->Speed;
    } else if (n && node_number != 0 && p && p->StopPoint && p->SmoothStopping) {
      accelerating = true;
      OriginalSpeed = n->Speed;
      n->Speed = kSpeedUpFrom;
    } else {
      point_number = SkipReached(point_number);
      pointNumber = point_number;
    }
    const glm::vec3 point = points[static_cast<size_t>(point_number)];
    // 2. Approach, one pass per physics step. Nodes removed meanwhile leave the common speed:
    // the node is looked up again only when the tree or the node list changed since.
    const engine::World& w = world();
    uint64_t seen_version = w.membershipVersion();
    const auto node_ref = [this, node_number] {
      const auto i = static_cast<size_t>(node_number);
      return i < Nodes.size() ? Nodes[i].id : 0;
    };
    uint64_t seen_ref = node_ref();
    for (engine::Transform::Pose now = transform().WorldPose();
         glm::distance(now.position, point) > NodeThreshold; now = transform().WorldPose()) {
      if (w.membershipVersion() != seen_version || node_ref() != seen_ref) {
        n = NodeAt(node_number);
        seen_version = w.membershipVersion();
        seen_ref = node_ref();
      }
      MoveAndTurn(now, point, point_number, n ? n->Speed : SingleSpeed, static_cast<float>(dt));
      const float own = SingleSpeedForAllNodes ? SingleSpeed : OriginalSpeed;
      if (stopping && n) {
        if (n->Speed <= kStoppedSpeed) {
          n->Speed = own;
          break;
        }
        n->Speed = OriginalSpeed * (1.0f - Progress(*n, node_number));
      } else if (accelerating && n) {
        if (n->Speed >= OriginalSpeed) {
          n->Speed = own;
          break;
        }
        n->Speed = kSpeedUpFrom + Progress(*n, node_number) * (OriginalSpeed - kSpeedUpFrom);
      }
      co_await engine::NextPhysicsStep();
      dt = engine::Clock::kFixedStep;
    }
    // 3. Restore the slowed node (a speed-up has no such restore).
    if (n = NodeAt(node_number); stopping && n && n->Speed != OriginalSpeed)
      n->Speed = OriginalSpeed;
    // 4.
    ++point_number;
    pointNumber = point_number;
    // 5. Node passage: the first node standing on this point, or ending its arc there.
    const size_t reached = static_cast<size_t>(point_number) - 1;
    if (const NodeScript* m = reached < passage_.size()
                                  ? Resolve(engine::Ref<NodeScript>{{passage_[reached]}})
                                  : nullptr) {
      if (static_cast<size_t>(node_number) + 1 < Nodes.size()) nodeNumber = ++node_number;
      if (m->StopPoint) {
        co_await engine::Wait(m->StopTime);
        dt = time().deltaTime();  // resumed by the frame, not by a physics step
      }
    }
    // 6. Loop: a new sequence takes over from the first point.
    if (Repeat && !points.empty() && pathrules::SamePoint(point, points.back())) {
      StartSequence(Following(0, 0, dt));
    }
  }
}

engine::Sequence CarPath::Following() { return Following(0, 0, time().deltaTime()); }
