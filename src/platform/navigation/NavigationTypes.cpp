/*
 * Binds the five navigation component classes to the type registry, each under a string name with
 * a chain of member pointers. The chain sorts members into kinds: Optional for fields such as
 * sizes and speeds, State for values such as the remaining distance, Operation for methods. The
 * strings are separate from the C++ identifiers, so renaming a member leaves its registered name
 * unchanged until the string is edited too.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshConfig.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/WaypointMover.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry& types) {
  types.Register<NavMeshSurface>("NavMeshSurface")
      .Optional("size", &NavMeshSurface::size)
      .Optional("center", &NavMeshSurface::center);
  types.Register<NavMeshObstacle>("NavMeshObstacle")
      .Optional("size", &NavMeshObstacle::size)
      .Optional("center", &NavMeshObstacle::center)
      .Optional("carveOnlyStationary", &NavMeshObstacle::carveOnlyStationary)
      .Optional("moveThreshold", &NavMeshObstacle::moveThreshold)
      .Optional("timeToStationary", &NavMeshObstacle::timeToStationary);
  // These are mesh build settings. Navigation answers new settings with a new mesh and an empty
  // crowd, not with a rebuild of single tiles.
  types.Register<NavMeshConfig>("NavMeshConfig")
      .Optional("cellSize", &NavMeshConfig::cellSize)
      .Optional("cellHeight", &NavMeshConfig::cellHeight)
      .Optional("agentRadius", &NavMeshConfig::agentRadius)
      .Optional("agentHeight", &NavMeshConfig::agentHeight)
      .Optional("agentMaxClimb", &NavMeshConfig::agentMaxClimb)
      .Optional("agentMaxSlope", &NavMeshConfig::agentMaxSlope);
  types.Register<NavMeshAgent>("NavMeshAgent")
      .Optional("speed", &NavMeshAgent::speed)
      .Optional("radius", &NavMeshAgent::radius)
      .Optional("height", &NavMeshAgent::height)
      .Optional("acceleration", &NavMeshAgent::acceleration)
      .Optional("angularSpeed", &NavMeshAgent::angularSpeed)
      .Optional("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Optional("obstacleAvoidanceQuality", &NavMeshAgent::obstacleAvoidanceQuality)
      .Optional("isStopped", &NavMeshAgent::isStopped)
      .State("destination", &NavMeshAgent::destination)
      .State("remainingDistance", &NavMeshAgent::remainingDistance)
      .State("hasPath", &NavMeshAgent::hasPath)
      .State("pathPending", &NavMeshAgent::pathPending)
      .State("velocity", &NavMeshAgent::velocity)
      .Operation("Stop", &NavMeshAgent::Stop)
      .Operation("Resume", &NavMeshAgent::Resume)
      .Operation("ResetPath", &NavMeshAgent::ResetPath);
  // Both route lists are optional because either alone makes a route: the mover reads points only
  // when waypoints is empty. The agent pointer is left out, as Start looks it up on the object.
  types.Register<WaypointMover>("WaypointMover")
      .Optional("waypoints", &WaypointMover::waypoints)
      .Optional("points", &WaypointMover::points)
      .Optional("loop", &WaypointMover::loop)
      .Optional("arrivalDistance", &WaypointMover::arrivalDistance)
      .State("currentWaypoint", &WaypointMover::currentWaypoint)
      .State("arrivedAtEnd", &WaypointMover::arrivedAtEnd)
      .Operation("Restart", &WaypointMover::Restart);
}

}  // namespace engine
