#pragma once

#include <optional>
#include <string>

#include "platform/navigation/NavMeshSettings.h"
#include "platform/scene/Component.h"

namespace engine {

// A scene's own navmesh settings: while it is enabled the navmesh is built with them (a city of
// roads for a bus wants coarse cells and a wide agent), otherwise with the defaults. Lengths in
// metres, the slope in degrees. Values out of range are logged with the object and field, and
// the mesh keeps the defaults.
class NavMeshConfig : public Component {
 public:
  float cellSize = NavMeshSettings{}.cellSize;
  float cellHeight = NavMeshSettings{}.cellHeight;
  float agentRadius = NavMeshSettings{}.agentRadius;
  float agentHeight = NavMeshSettings{}.agentHeight;
  float agentMaxClimb = NavMeshSettings{}.agentMaxClimb;
  float agentMaxSlope = NavMeshSettings{}.agentMaxSlope;

  void OnEnable() override;
  void OnDisable() override;

  // What is wrong with the authored values ("field: what was expected, got value"), if anything.
  std::optional<std::string> Problem() const;
  // The engine's defaults with this component's fields.
  NavMeshSettings Settings() const;

 private:
  bool applied_ = false;
};

}  // namespace engine
