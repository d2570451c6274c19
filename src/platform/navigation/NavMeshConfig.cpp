/*
 * Hands a scene's authored navmesh settings to Navigation while the component is enabled. OnEnable
 * passes them on only if Problem finds nothing wrong, and OnDisable puts the defaults back if they
 * were passed on.
 */
#include "platform/navigation/NavMeshConfig.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {

// Detour keeps a tile's vertices in 16-bit cell units: finer cells than this cannot span a city.
constexpr float kMinCellSize = 0.05f;  // metres
constexpr float kMaxCellSize = 5.0f;

// Both limits are allowed values. NaN fails both comparisons and so is reported too. A cellSize of
// 0.01 gives "cellSize: expected metres from 0.05 to 5, got 0.01".
std::optional<std::string> OutOfRange(const char* field, float value, float low, float high,
                                      const char* unit) {
  if (value >= low && value <= high) return std::nullopt;
  return fmt::format("{}: expected {} from {} to {}, got {}", field, unit, low, high, value);
}

}  // namespace

NavMeshSettings NavMeshConfig::Settings() const {
  NavMeshSettings settings;
  settings.cellSize = cellSize;
  settings.cellHeight = cellHeight;
  settings.agentRadius = agentRadius;
  settings.agentHeight = agentHeight;
  settings.agentMaxClimb = agentMaxClimb;
  settings.agentMaxSlope = agentMaxSlope;
  return settings;
}

std::optional<std::string> NavMeshConfig::Problem() const {
  // All six checks run before the loop starts, but only the first problem in this order is
  // returned.
  for (auto problem : {OutOfRange("cellSize", cellSize, kMinCellSize, kMaxCellSize, "metres"),
                       OutOfRange("cellHeight", cellHeight, 0.01f, 2.0f, "metres"),
                       OutOfRange("agentRadius", agentRadius, 0.0f, 20.0f, "metres"),
                       OutOfRange("agentHeight", agentHeight, 0.1f, 50.0f, "metres"),
                       OutOfRange("agentMaxClimb", agentMaxClimb, 0.0f, 10.0f, "metres"),
                       OutOfRange("agentMaxSlope", agentMaxSlope, 0.0f, 90.0f, "degrees")}) {
    if (problem) return problem;
  }
  return std::nullopt;
}

void NavMeshConfig::OnEnable() {
  Navigation* navigation = services().navigation;
  if (!navigation) return;
  if (auto problem = Problem()) {
    log::Error(
        fmt::format("navigation: NavMeshConfig on \"{}\": {}; the navmesh keeps the "
                    "default settings",
                    gameObject().Path(), *problem));
    return;
  }
  navigation->SetSettings(Settings());
  // Remembers that the settings came from here, so that disabling a component whose values were
  // refused does not reset the navigation.
  applied_ = true;
}

void NavMeshConfig::OnDisable() {
  if (!applied_ || !services().navigation) return;
  services().navigation->SetSettings(NavMeshSettings{});
  applied_ = false;
}

}  // namespace engine
