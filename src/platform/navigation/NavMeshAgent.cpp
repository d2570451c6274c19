#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/navigation/Navigation.h"
#include "platform/physics/PortableMath.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

// Detour brakes exponentially near the goal: the last few centimetres would take long.
constexpr float kArrivalSlack = 0.05f;  // m
constexpr float kMinTurnSpeed = 0.1f;   // m/s; slower agents keep their heading
constexpr float kMinHeading = 1e-4f;    // a forward this short on the ground faces up or down

}  // namespace

Navigation* NavMeshAgent::nav() const { return services().navigation; }

CrowdAgentParams NavMeshAgent::Params() const {
  return CrowdAgentParams{
      radius, height, speed, acceleration,
      std::clamp(obstacleAvoidanceQuality, 0, CrowdAgentParams::kFinestAvoidance)};
}

void NavMeshAgent::SetDestination(const glm::vec3& target) {
  destination = target;
  has_destination_ = true;
  target_sent_ = false;
  arrived_ = false;
  pathPending = true;
}

void NavMeshAgent::ResetPath() {
  has_destination_ = false;
  target_sent_ = false;
  hasPath = pathPending = false;
  if (Navigation* n = nav(); n && onNavMesh()) n->StopAgent(handle_);
}

void NavMeshAgent::Warp(const glm::vec3& position) {
  Leave();
  transform().SetPosition(position);
}

void NavMeshAgent::Join(Navigation& n) {
  handle_ = n.AddAgent(transform().position(), Params());
  generation_ = n.generation();
  applied_ = Params();
  applied_stopped_ = false;
  target_sent_ = false;
}

void NavMeshAgent::Leave() {
  if (Navigation* n = nav(); n && handle_ >= 0 && generation_ == n->generation()) {
    n->RemoveAgent(handle_);
  }
  handle_ = -1;
}

void NavMeshAgent::OnDisable() { Leave(); }

// Brings the crowd in line with the authored fields before this frame's crowd step.
void NavMeshAgent::Update() {
  Navigation* n = nav();
  if (!n) return;
  n->EnsureBuilt(world());
  if (handle_ < 0 || generation_ != n->generation()) Join(*n);
  if (handle_ < 0) return;
  if (Params() != applied_) {
    applied_ = Params();
    n->SetAgentParams(handle_, applied_);
  }
  SyncStop(*n);
  if (has_destination_ && !target_sent_ && !isStopped && !arrived_) {
    target_sent_ = n->SetAgentTarget(handle_, destination);
    if (!target_sent_) pathPending = hasPath = false;  // no mesh near the destination
  }
}

void NavMeshAgent::SyncStop(Navigation& n) {
  if (isStopped == applied_stopped_) return;
  applied_stopped_ = isStopped;
  if (isStopped) {
    n.StopAgent(handle_);
  }
  target_sent_ = false;  // resuming asks for the kept destination again
}

void NavMeshAgent::LateUpdate() {
  Navigation* n = nav();
  if (!n || handle_ < 0 || generation_ != n->generation()) return;
  n->UpdateForFrame(time());
  const CrowdAgentState state = n->AgentState(handle_);
  ReadBack(state);
  CheckArrival(*n, state);
}

void NavMeshAgent::ReadBack(const CrowdAgentState& state) {
  transform().SetPosition(state.position);
  velocity = state.velocity;
  TurnToward(state.velocity);
  // A stopped agent keeps the path state it had: its destination still stands.
  if (!has_destination_ || arrived_ || isStopped) return;
  pathPending = state.target == CrowdTarget::Pending || !target_sent_;
  hasPath = state.target == CrowdTarget::Valid;
  if (state.target == CrowdTarget::Valid) remainingDistance = state.remaining_distance;
}

void NavMeshAgent::CheckArrival(Navigation& n, const CrowdAgentState& state) {
  if (arrived_ || !has_destination_ || state.target != CrowdTarget::Valid) return;
  // Braking takes v²/2a metres: start it that much early so the agent halts at the distance.
  const float speed_now = glm::length(state.velocity);
  const float braking = acceleration > 0.0f ? speed_now * speed_now / (2.0f * acceleration) : 0.0f;
  if (!state.end_in_view || state.remaining_distance > stoppingDistance + kArrivalSlack + braking) {
    return;
  }
  arrived_ = true;
  hasPath = pathPending = false;
  n.StopAgent(handle_);
}

// Sines and cosines of the turn, not angles: the same heading in every build.
void NavMeshAgent::TurnToward(const glm::vec3& direction) {
  const glm::vec2 flat{direction.x, direction.z};
  const float dt = static_cast<float>(time().deltaTime());
  if (glm::length(flat) < kMinTurnSpeed || dt <= 0.0f) return;
  const glm::vec2 goal = flat / glm::length(flat);
  const glm::vec3 forward = transform().forward();
  glm::vec2 heading{forward.x, forward.z};
  if (glm::length(heading) < kMinHeading) {
    transform().SetRotation(portable::YawFacing(goal));
    return;
  }
  heading /= glm::length(heading);
  // The turn from the heading to the goal (positive: toward +X from +Z, as a yaw about +Y).
  const float cosine = glm::dot(heading, goal);
  const float sine = goal.x * heading.y - goal.y * heading.x;
  const float step = std::min(glm::radians(angularSpeed) * dt, glm::half_pi<float>());
  const glm::vec2 by = portable::SinCosSmall(step);  // (sin, cos) of the most it turns now
  glm::vec2 next = goal;
  if (cosine < by.y) {
    const float side = sine >= 0.0f ? 1.0f : -1.0f;  // a goal right behind turns positive
    next = {heading.x * by.y + side * heading.y * by.x, heading.y * by.y - side * heading.x * by.x};
  }
  transform().SetRotation(portable::YawFacing(next));
}

}  // namespace engine
