#include "platform/vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/PortableMath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine {
namespace {

constexpr float kMsPerKmh = 1.0f / 3.6f;
constexpr float kProgressStep = 1.0f;      // metres that count as progress
constexpr float kRollingStill = 0.7f;      // m/s; the brake below it would engage reverse
constexpr float kHighSteerSpeed = 100.0f;  // km/h at which the vehicle steers its least
constexpr float kCornerScan = 80.0f;       // metres ahead the speed plan looks for corners
constexpr float kStraight = 15.0f;         // degrees of turn a corner needs to slow down
constexpr float kCellsPerClearance = 2.5f;
constexpr float kHeadingProbe = 8.0f;  // metres along the route that show which way it leaves
constexpr float kWallGap = 4.0f;       // metres from the rear axle to the wall behind
constexpr float kWallPiece = 1.5f;     // metres, each box of the wall
constexpr int kWallPieces = 12;        // on each side: 36 m across, wider than any street
constexpr float kWallHeight = 5.0f;    // metres above and below the vehicle's origin
constexpr float kSameEnd = 3.0f;       // metres: two routes that end this close reach alike

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::distance(Flat(a), Flat(b));
}

float TurnDegrees(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const glm::vec2 in = Flat(b) - Flat(a), out = Flat(c) - Flat(b);
  if (glm::length(in) < 1e-3f || glm::length(out) < 1e-3f) return 0.0f;
  const glm::vec2 from = glm::normalize(in), to = glm::normalize(out);
  const float cross = from.x * to.y - from.y * to.x;
  return glm::degrees(portable::Atan2(std::abs(cross), glm::dot(from, to)));
}

// Mean local z of the steered wheels and of the others (metres): the axles of a bus.
struct Axles {
  float front = 0.0f;
  float rear = 0.0f;
};

Axles AxlesOf(const VehicleController& vehicle) {
  Axles axles;
  int steered = 0, other = 0;
  for (size_t i = 0; i < vehicle.wheelPositions.size(); ++i) {
    const bool is_steered = std::find(vehicle.steeredWheels.begin(), vehicle.steeredWheels.end(),
                                      static_cast<int>(i)) != vehicle.steeredWheels.end();
    (is_steered ? axles.front : axles.rear) += vehicle.wheelPositions[i].z;
    ++(is_steered ? steered : other);
  }
  if (steered) axles.front /= static_cast<float>(steered);
  if (other) axles.rear /= static_cast<float>(other);
  return axles;
}

float ForwardSpeed(const VehicleController& vehicle) {  // m/s, negative backing up
  const Rigidbody* body = vehicle.gameObject().GetComponent<Rigidbody>();
  return body ? glm::dot(body->velocity(), vehicle.transform().forward()) : 0.0f;
}

bool SameMeshSettings(const NavMeshSettings& a, const NavMeshSettings& b) {
  return a.cellSize == b.cellSize && a.cellHeight == b.cellHeight &&
         a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight &&
         a.agentMaxClimb == b.agentMaxClimb && a.agentMaxSlope == b.agentMaxSlope;
}

// Drive after drive over the same roads (the level's stops one by one) reuses the last mesh, kept
// by the game's vehicle kit: a new drive only re-cuts the tiles whose obstacles changed. Without a
// kit every drive builds its own.
std::shared_ptr<Navigation> MeshFor(VehicleKit* kit, const NavGeometry& geometry,
                                    const NavMeshSettings& mesh) {
  std::shared_ptr<Navigation> fresh;
  std::shared_ptr<Navigation>& last = kit ? kit->autopilotMesh : fresh;
  if (!last || !SameMeshSettings(last->settings(), mesh)) last = std::make_shared<Navigation>(mesh);
  last->Build(geometry);
  return last;
}

}  // namespace

void Autopilot::ForgetMeshes(World& world) {
  if (VehicleKit* kit = world.services().vehicles) kit->autopilotMesh.reset();
}

Autopilot::Autopilot(World& world, ObjectRef vehicle, AutopilotSettings settings)
    : world_(world), vehicle_(vehicle), settings_(settings) {}

Autopilot::~Autopilot() { Release(); }

VehicleController* Autopilot::Vehicle() const {
  GameObject* object = world_.Resolve(vehicle_);
  return object ? object->GetComponent<VehicleController>() : nullptr;
}

void Autopilot::Release() {
  if (VehicleController* vehicle = Vehicle()) vehicle->ClearControls();
}

Autopilot::Status Autopilot::Start(const glm::vec3& target) {
  VehicleController* vehicle = Vehicle();
  if (!vehicle) return status_ = Status::VehicleGone;
  target_ = target;
  recoveries_ = 0;
  const NavMeshSettings mesh = MeshSettings(
      world_.services().navigation ? world_.services().navigation->settings() : NavMeshSettings{},
      settings_.clearance);
  NavGeometry geometry = GatherNavGeometry(world_, &vehicle->gameObject());
  navigation_ = MeshFor(world_.services().vehicles, geometry, mesh);
  if (!Plan()) return status_ = Status::NoRoute;
  if (RouteStartsBehind(*vehicle)) PreferForwardRoute(*vehicle, std::move(geometry));
  return status_;
}

NavMeshSettings Autopilot::MeshSettings(const NavMeshSettings& scene, float clearance) {
  NavMeshSettings mesh = scene;
  mesh.agentRadius = std::max(mesh.agentRadius, clearance);
  // Cells much finer than the clearance only slow the build (seconds for a city on foot-sized
  // cells): a vehicle's route needs about a third of its clearance.
  mesh.cellSize = std::max(mesh.cellSize, clearance / kCellsPerClearance);
  return mesh;
}

bool Autopilot::RouteStartsBehind(const VehicleController& vehicle) const {
  const glm::vec3 position = vehicle.transform().position();
  for (const glm::vec3& point : route_) {
    if (FlatDistance(point, position) < kHeadingProbe) continue;
    return glm::dot(point - position, vehicle.transform().forward()) < 0.0f;
  }
  return false;
}

// The shortest route may start with a U-turn no bus makes in a street. A wall across the road
// just behind the vehicle makes the mesh offer the way ahead, round the block; when that way
// does not reach where the shortest one did (a dead end ahead, a goal just behind), the U-turn
// stays and the stuck recovery backs and fills it. The wall is a row of temporary obstacles:
// only the tiles under it are re-cut, and the next drive's obstacles put them back.
void Autopilot::PreferForwardRoute(const VehicleController& vehicle, NavGeometry geometry) {
  const NavGeometry without_wall = geometry;
  const glm::vec3 forward = vehicle.transform().forward(), right = vehicle.transform().right();
  const glm::vec3 behind =
      vehicle.transform().position() + forward * (AxlesOf(vehicle).rear - kWallGap);
  // Small boxes in a line: an obstacle is axis-aligned, and one box round a slanted wall would
  // cover the vehicle too.
  for (int i = -kWallPieces; i <= kWallPieces; ++i) {
    const glm::vec3 at = behind + right * (static_cast<float>(i) * kWallPiece);
    const glm::vec3 half{kWallPiece * 0.5f, kWallHeight, kWallPiece * 0.5f};
    geometry.AddObstacle({at - half, at + half});
  }
  const std::vector<glm::vec3> shortest = route_;
  if (navigation_->Build(geometry) && Plan() &&
      FlatDistance(route_.back(), shortest.back()) < kSameEnd) {
    return;
  }
  navigation_->Build(without_wall);
  Plan();
}

bool Autopilot::Plan() {
  const VehicleController* vehicle = Vehicle();
  if (!vehicle || !navigation_) return false;
  const glm::vec3 position = vehicle->transform().position();
  // Far enough to step out of a cut as long as the vehicle: it may stand in an obstacle's.
  const float search = 15.0f;
  route_ = navigation_->FindPathToward(position, target_, search);
  if (route_.empty()) return false;
  route_.insert(route_.begin(), position);
  segment_ = 0;
  along_ = 0.0f;
  reversing_ = false;
  Advance();
  best_remaining_ = RemainingDistance();
  no_progress_ = 0.0f;
  status_ = Status::Driving;
  return true;
}

Autopilot::Status Autopilot::Tick(float dt) {
  VehicleController* vehicle = Vehicle();
  if (!vehicle) return status_ = Status::VehicleGone;
  switch (status_) {
    case Status::Driving:
      reversing_ ? Reverse(*vehicle, dt) : Follow(*vehicle, dt);
      break;
    case Status::Arrived:
    case Status::GaveUp:
      Arrive(*vehicle);
      break;
    case Status::NoRoute:
    case Status::VehicleGone:
      break;
  }
  return status_;
}

// Moves the vehicle's place on the route forward to the nearest point of the next few
// segments; it never goes back, so a route that doubles back is followed in order.
void Autopilot::Advance() {
  const VehicleController* vehicle = Vehicle();
  if (!vehicle || route_.size() < 2) return;
  const glm::vec2 p = Flat(vehicle->transform().position());
  float best = -1.0f;
  const size_t last = std::min(route_.size() - 1, segment_ + 3);
  for (size_t i = segment_; i < last; ++i) {
    const glm::vec2 a = Flat(route_[i]), b = Flat(route_[i + 1]);
    const float length = glm::distance(a, b);
    float t = length > 1e-3f ? glm::dot(p - a, (b - a) / length) : 0.0f;
    t = std::clamp(t, i == segment_ ? along_ : 0.0f, length);
    const float distance = glm::distance(p, a + (b - a) * (length > 1e-3f ? t / length : 0.0f));
    if (best < 0.0f || distance < best - 0.01f) {
      best = distance;
      segment_ = i;
      along_ = t;
    }
  }
}

float Autopilot::RemainingDistance() const {
  if (route_.size() < 2) {
    const VehicleController* vehicle = Vehicle();
    return vehicle && !route_.empty() ? FlatDistance(vehicle->transform().position(), route_[0])
                                      : 0.0f;
  }
  float remaining = -along_;
  for (size_t i = segment_; i + 1 < route_.size(); ++i) {
    remaining += FlatDistance(route_[i], route_[i + 1]);
  }
  return std::max(remaining, 0.0f);
}

void Autopilot::Follow(VehicleController& vehicle, float dt) {
  Advance();
  if (RemainingDistance() <= settings_.arrivalDistance) {
    Arrive(vehicle);
    return;
  }
  const float speed = ForwardSpeed(vehicle);
  // Walk the look-ahead along the route from the vehicle's place on it.
  float ahead = settings_.lookAhead + settings_.lookAheadTime * std::max(speed, 0.0f);
  glm::vec3 point = route_.back();
  for (size_t i = segment_; i + 1 < route_.size(); ++i) {
    const float start = i == segment_ ? along_ : 0.0f;
    const float length = FlatDistance(route_[i], route_[i + 1]);
    if (start + ahead <= length) {
      point = route_[i] + (route_[i + 1] - route_[i]) * ((start + ahead) / length);
      break;
    }
    ahead -= length - start;
  }
  DrivingControls controls = Pedals(speed, TargetSpeed());
  controls.steer = SteerToward(vehicle, point);
  // A point far off the nose (a wrong-way start, a missed turn) wants a slow, full-lock turn.
  if (std::abs(controls.steer) >= 1.0f) {
    controls = Pedals(speed, std::min(TargetSpeed(), settings_.cornerSpeed * kMsPerKmh));
    controls.steer = SteerToward(vehicle, point);
  }
  reverse_steer_ = -controls.steer;
  vehicle.OverrideControls(controls);
  WatchProgress(dt);
}

float Autopilot::SteerToward(const VehicleController& vehicle, const glm::vec3& point) const {
  const Axles axles = AxlesOf(vehicle);
  const glm::vec3 forward = vehicle.transform().forward();
  const glm::vec3 right = vehicle.transform().right();
  // Pure pursuit from the rear axle: the arc through the look-ahead point, tangent to the body.
  const glm::vec3 rear = vehicle.transform().position() + forward * axles.rear;
  const glm::vec3 to = point - rear;
  const float across = glm::dot(to, right), along = glm::dot(to, forward);
  const float straight = std::sqrt(across * across + along * along);
  const float distance = std::max(straight, 0.5f);
  const float sine = straight > 0.0f ? across / straight : 0.0f;  // of the angle off the nose
  const float wheelbase = std::max(axles.front - axles.rear, 1.0f);
  const float wheel = portable::Atan(2.0f * wheelbase * sine / distance);
  const float share = std::clamp(vehicle.speed / kHighSteerSpeed, 0.0f, 1.0f);
  const float lock = glm::radians(vehicle.maxSteerAngle +
                                  (vehicle.highSpeedSteerAngle - vehicle.maxSteerAngle) * share);
  // A point behind the vehicle turns at full lock toward its side.
  if (along < 0.0f) return across >= 0.0f ? 1.0f : -1.0f;
  return lock > 0.0f ? std::clamp(wheel / lock, -1.0f, 1.0f) : 0.0f;
}

// The highest speed from which planned braking still makes every corner ahead and the goal.
float Autopilot::TargetSpeed() const {
  const float a = settings_.deceleration;
  const float corner = settings_.cornerSpeed * kMsPerKmh;
  const float cruise = settings_.cruiseSpeed * kMsPerKmh;
  float target = cruise;
  float distance = 0.0f;
  for (size_t i = segment_ + 1; i + 1 < route_.size() && distance < kCornerScan; ++i) {
    distance += FlatDistance(route_[i - 1], route_[i]) - (i == segment_ + 1 ? along_ : 0.0f);
    const float turn = TurnDegrees(route_[i - 1], route_[i], route_[i + 1]);
    if (turn < kStraight) continue;
    // Right angles at corner speed, gentle bends between it and cruise, hairpins slower.
    const float share = std::min((turn - kStraight) / (90.0f - kStraight), 1.0f);
    float limit = cruise + (corner - cruise) * share;
    if (turn > 90.0f) limit = corner * std::max(90.0f / turn, 0.5f);
    target = std::min(target, std::sqrt(limit * limit + 2.0f * a * distance));
  }
  const float approach = settings_.approachSpeed * kMsPerKmh;
  const float to_goal = std::max(RemainingDistance() - settings_.arrivalDistance, 0.0f);
  return std::min(target, std::sqrt(approach * approach + 2.0f * a * to_goal));
}

DrivingControls Autopilot::Pedals(float forward_speed, float target_speed) const {
  DrivingControls controls;
  const float error = target_speed - forward_speed;  // m/s
  if (error > 0.0f) {
    // A little throttle holds a speed against rolling resistance; 2 m/s short is full.
    controls.throttle = std::clamp(0.15f + error / 2.0f, 0.0f, 1.0f);
  } else if (error < -0.3f && forward_speed > kRollingStill) {
    controls.brake = std::clamp(-error / 3.0f, 0.0f, 1.0f);
  }
  return controls;
}

void Autopilot::WatchProgress(float dt) {
  const float remaining = RemainingDistance();
  if (remaining < best_remaining_ - kProgressStep) {
    best_remaining_ = remaining;
    no_progress_ = 0.0f;
    return;
  }
  no_progress_ += dt;
  if (no_progress_ >= settings_.stuckSeconds) BeginRecovery();
}

void Autopilot::BeginRecovery() {
  no_progress_ = 0.0f;
  if (recoveries_ >= settings_.maxRecoveries) {
    status_ = Status::GaveUp;
    return;
  }
  ++recoveries_;
  reversing_ = true;
  reverse_time_ = 0.0f;
  if (const VehicleController* vehicle = Vehicle()) {
    reverse_from_ = vehicle->transform().position();
  }
}

// Backs up with the wheel turned the other way, which points the nose back at the route, then
// plans again from where it stopped.
void Autopilot::Reverse(VehicleController& vehicle, float dt) {
  reverse_time_ += dt;
  const glm::vec3 position = vehicle.transform().position();
  if (FlatDistance(position, reverse_from_) >= settings_.reverseDistance ||
      reverse_time_ >= settings_.reverseSeconds) {
    if (!Plan()) status_ = Status::GaveUp;
    return;
  }
  DrivingControls controls;
  controls.brake = 0.6f;  // standing still, the brake pedal drives backwards
  controls.steer = reverse_steer_;
  vehicle.OverrideControls(controls);
}

void Autopilot::Arrive(VehicleController& vehicle) {
  if (status_ == Status::Driving) status_ = Status::Arrived;
  // Braking at a standstill would engage reverse: below a crawl the vehicle's own hold stops it.
  DrivingControls controls;
  if (ForwardSpeed(vehicle) > kRollingStill) controls.brake = 1.0f;
  if (vehicle.reversing && ForwardSpeed(vehicle) < -kRollingStill) controls.throttle = 1.0f;
  vehicle.OverrideControls(controls);
}

}  // namespace engine
