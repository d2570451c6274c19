#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/scene/ObjectRef.h"
#include "platform/vehicle/DrivingInput.h"

namespace engine {

class Navigation;
class VehicleController;
class World;

// How the autopilot drives. Speeds in km/h, lengths in metres, times in game seconds.
struct AutopilotSettings {
  float cruiseSpeed = 45.0f;   // on straights
  float cornerSpeed = 14.0f;   // through a right-angle corner; sharper ones slower still
  float approachSpeed = 6.0f;  // the last metres before the goal
  float deceleration = 2.0f;   // m/s², planned braking ahead of corners and the goal
  float lookAhead = 7.0f;      // pure-pursuit look-ahead standing still...
  float lookAheadTime = 0.7f;  // ...plus this many seconds of travel at the current speed
  float arrivalDistance = 2.5f;
  float clearance = 1.5f;     // the route keeps at least this far from walls and obstacles
  float stuckSeconds = 4.0f;  // this long without a metre of progress: back up and re-plan
  float reverseDistance = 6.0f;
  float reverseSeconds = 5.0f;  // a back-up blocked behind gives up after this long
  int maxRecoveries = 3;
};

// Drives a vehicle to a world point through its driving controls, as a player would: a navmesh
// route to the reachable point nearest the target, pure-pursuit steering, a cruise speed that
// drops before sharp corners and near the goal, and the brakes at the end. The route comes from
// the autopilot's own navmesh, with the scene's surfaces (their tiles prepared at scene start) but
// without the vehicle's own obstacle (which would cut the road where the vehicle stood). A vehicle
// that makes no progress backs up a few metres and plans again, a few times, then gives up. The
// vehicle is named by reference: one destroyed meanwhile ends the drive.
class Autopilot {
 public:
  enum class Status { Driving, Arrived, NoRoute, GaveUp, VehicleGone };

  // Drops the mesh `world`'s game kept from the last drive (a benchmark's cold start).
  static void ForgetMeshes(World& world);
  // The mesh a vehicle's route is planned on: the scene's, eroded by at least `clearance`
  // metres, on cells no finer than a vehicle needs. Scene start prepares it with the scene's.
  static NavMeshSettings MeshSettings(const NavMeshSettings& scene, float clearance);

  Autopilot(World& world, ObjectRef vehicle, AutopilotSettings settings = {});
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // Builds the navmesh and plans from where the vehicle stands.
  Status Start(const glm::vec3& target);
  // Sets the vehicle's controls for the next `dt` game seconds.
  Status Tick(float dt);
  // Brakes to a stand from now on (the status reads Arrived).
  void Halt() { status_ = Status::Arrived; }
  // Hands the vehicle back to its driver (its own input); it keeps whatever speed it has.
  void Release();

  Status status() const { return status_; }
  const std::vector<glm::vec3>& route() const { return route_; }
  int recoveries() const { return recoveries_; }
  // Metres along the route from the vehicle to its end.
  float RemainingDistance() const;

 private:
  VehicleController* Vehicle() const;
  bool Plan();
  bool RouteStartsBehind(const VehicleController& vehicle) const;
  void PreferForwardRoute(const VehicleController& vehicle, NavGeometry geometry);
  void Follow(VehicleController& vehicle, float dt);
  void Reverse(VehicleController& vehicle, float dt);
  void Arrive(VehicleController& vehicle);
  void WatchProgress(float dt);
  void BeginRecovery();
  float SteerToward(const VehicleController& vehicle, const glm::vec3& point) const;
  float TargetSpeed() const;  // m/s
  DrivingControls Pedals(float forward_speed, float target_speed) const;
  void Advance();

  World& world_;
  ObjectRef vehicle_;
  AutopilotSettings settings_;
  std::shared_ptr<Navigation> navigation_;  // shared with later drives over the same roads
  glm::vec3 target_{0.0f};
  std::vector<glm::vec3> route_;
  size_t segment_ = 0;  // the route segment the vehicle is along
  float along_ = 0.0f;  // metres along that segment
  float best_remaining_ = 0.0f;
  float no_progress_ = 0.0f;  // seconds
  bool reversing_ = false;
  glm::vec3 reverse_from_{0.0f};
  float reverse_time_ = 0.0f;
  float reverse_steer_ = 0.0f;
  int recoveries_ = 0;
  Status status_ = Status::NoRoute;
};

}  // namespace engine
