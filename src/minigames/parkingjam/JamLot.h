#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "minigames/parkingjam/JamBoard.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

class PlayerControl;

// One parking-jam lot in the scene: reads its level file and lays it out from the scene's
// templates (buses of two and three cells, a blocker, the border volumes, the gate and the exit).
// The lot lies on the ground plane: grid x along world +X (screen-right), grid y along world +Z
// (screen-up), cell (0, 0) at `origin`.
class JamLot : public engine::Component {
 public:
  static constexpr const char* kBodyName = "Body";  // the part of a bus template painted
  static constexpr engine::Color kAsphalt{0.17f, 0.18f, 0.2f, 1};
  static constexpr engine::Color kPaving{0.42f, 0.45f, 0.49f, 1};
  static constexpr engine::Color kWhitePaint{0.95f, 0.95f, 0.95f, 1};
  static constexpr engine::Color kYellowPaint{0.98f, 0.8f, 0.2f, 1};

  // Authored.
  std::string levelFile;  // under the content folder
  float cellSize = 1.2f;  // metres a grid cell
  engine::ObjectRef bus2Template, bus3Template, obstacleTemplate, borderTemplate;
  engine::ObjectRef gateTemplate, exitTemplate;
  engine::ObjectRef surfaceTemplate, lineTemplate;  // optional: the lot's asphalt and markings
  std::vector<glm::vec3> busColors;                 // body colours, 0..255 a channel, in turn

  // State.
  glm::vec3 origin{0.0f};  // world position of cell (0, 0)'s lower-left corner
  int width = 0, height = 0;
  bool built = false;

  // Lays the lot out from `level` (the level file when it is absent). Logs and returns false on
  // a bad level.
  bool Build(const std::optional<jam::JamLevel>& level = std::nullopt);

  glm::vec3 CellCentre(float x, float y) const;
  // Moves a bus that stopped between cells back onto the last cell boundary it passed, so the
  // board stays on its grid whatever the step size.
  void Snap(PlayerControl& bus) const;
  // The drive from where a bus left the lot to the exit: out to the ring road, round it the
  // short way to the gate, then through the exit.
  std::vector<glm::vec3> ExitRoute(const glm::vec3& from, const glm::vec3& heading) const;
  // Puts the main camera above the lot, high enough to show it, its ring road and the exit on a
  // screen of `aspect` (width / height).
  void FrameCamera(float aspect) const;

 private:
  void PlaceBus(const jam::JamBus& bus, int index);
  void PlaceObstacle(const jam::Cell& cell);
  void PlaceBorder();
  void PlaceExit();
  void PlaceMarkings();
  void PlaceSurface(const std::string& name, const glm::vec3& centre, const glm::vec3& scale,
                    const engine::Color& color);
  void PlaceLine(const std::string& name, const glm::vec3& centre, const glm::vec3& scale,
                 const engine::Color& color);
  void Paint(engine::GameObject& bus, int index) const;
  engine::GameObject* Spawn(const engine::ObjectRef& ref, const std::string& name);
  float RingOffset() const { return cellSize * 1.5f; }
  glm::vec3 GatePosition() const;
};
