/*
 * Builds a parking lot in the scene and answers where things on it belong. Build takes or loads a
 * level, checks it, fixes `origin`, `width` and `height`, then places copies of the templates.
 * Snap, ExitRoute and FrameCamera work from those same three values and `cellSize`, so they are
 * meaningful only after a successful Build. The painted road, the gate and the drive out all
 * derive from RingOffset and GatePosition, which keeps buses on the road that is drawn.
 */
#include "minigames/parkingjam/JamLot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>

#include "minigames/parkingjam/PlayerControl.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace {

// Yaw that turns an object's forward (+Z) to the bus's forward end.
float ForwardYawDegrees(const jam::JamBus& bus) {
  // A positive turn about +Y carries +Z toward +X, so 90 degrees faces screen-right, and 0 leaves
  // the object facing +Z, screen-up.
  if (bus.Horizontal) return bus.right ? 90.0f : -90.0f;
  return bus.up ? 0.0f : 180.0f;
}

glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

// A missing template is logged and gives nullptr; the caller then skips that piece and the rest of
// the lot is still laid out. Callers activate the copy last, after its position and size are set.
engine::GameObject* JamLot::Spawn(const engine::ObjectRef& ref, const std::string& name) {
  engine::GameObject* original = Resolve(ref);
  if (!original) {
    engine::log::Error(
        fmt::format("parking lot \"{}\": template for {} is missing", gameObject().name(), name));
    return nullptr;
  }
  engine::GameObject& copy = world().Instantiate(*original, &gameObject());
  copy.set_name(name);
  return &copy;
}

bool JamLot::Build(const std::optional<jam::JamLevel>& given) {
  jam::JamLevel level;
  if (given) {
    level = *given;
  } else {
    const auto path = services().scenes->content_dir() / levelFile;
    auto loaded = jam::LoadJamLevel(path.string());
    if (auto* error = std::get_if<std::string>(&loaded)) {
      engine::log::Error(*error);
      return false;
    }
    level = std::get<jam::JamLevel>(loaded);
  }
  // A level passed in by the caller has not been through ParseJamLevel, so it is checked here.
  // Failing at this point leaves the lot's fields untouched and nothing placed.
  if (const auto faults = jam::ValidateJamLevel(level); !faults.empty()) {
    engine::log::Error(fmt::format("{}: {}", levelFile, faults.front()));
    return false;
  }
  // Set before any piece is placed, since the Place methods read them. With 6 by 6 cells of 1.2,
  // `origin` ends up 3.6 below the lot object's position on both x and z.
  width = level.width;
  height = level.height;
  // Centre the lot on the lot object.
  origin = transform().position() -
           glm::vec3(float(width) * cellSize / 2.0f, 0.0f, float(height) * cellSize / 2.0f);
  for (size_t i = 0; i < level.buses.size(); ++i) PlaceBus(level.buses[i], static_cast<int>(i));
  for (const jam::Cell& cell : level.obstacles) PlaceObstacle(cell);
  PlaceBorder();
  PlaceExit();
  PlaceMarkings();
  built = true;
  return true;
}

glm::vec3 JamLot::CellCentre(float x, float y) const {
  // Fractional coordinates are allowed, and PlaceBus relies on that for buses whose middle falls
  // between two cells.
  return origin + glm::vec3((x + 0.5f) * cellSize, 0.0f, (y + 0.5f) * cellSize);
}

void JamLot::PlaceBus(const jam::JamBus& bus, int index) {
  engine::GameObject* object =
      Spawn(bus.length >= 3 ? bus3Template : bus2Template, fmt::format("Bus {}", index + 1));
  if (!object) return;
  // Distance in cells from the lowest cell's centre to the bus's middle: 0.5 for two cells, 1 for
  // three. A two-cell bus at x = 1 is centred at 1.5, which is 2.4 from `origin` with cells of
  // 1.2, the line between its cells.
  const float along = float(bus.length - 1) / 2.0f;
  const glm::vec3 centre = bus.Horizontal
                               ? CellCentre(float(bus.cell.x) + along, float(bus.cell.y))
                               : CellCentre(float(bus.cell.x), float(bus.cell.y) + along);
  object->transform().SetPosition(centre);
  object->transform().SetRotation(Yaw(ForwardYawDegrees(bus)));
  // Snap later reads `Horizontal` and `length` back from this component, so they must match the
  // level.
  if (auto* control = object->GetComponent<PlayerControl>()) {
    control->Horizontal = bus.Horizontal;
    control->right = bus.right;
    control->up = bus.up;
    control->length = bus.length;
  }
  Paint(*object, index);
  object->SetActive(true);
}

void JamLot::PlaceObstacle(const jam::Cell& cell) {
  engine::GameObject* object =
      Spawn(obstacleTemplate, fmt::format("Obstacle {},{}", cell.x, cell.y));
  if (!object) return;
  object->transform().SetPosition(CellCentre(float(cell.x), float(cell.y)));
  object->SetActive(true);
}

// Four volumes just outside the lot: a bus that reaches one has left the grid.
void JamLot::PlaceBorder() {
  const float w = float(width) * cellSize, h = float(height) * cellSize, t = cellSize * 0.5f;
  const glm::vec3 mid = origin + glm::vec3(w / 2.0f, 0.0f, h / 2.0f);
  struct Side {
    glm::vec3 centre, size;
  };
  // The bottom and top volumes are longer by one thickness at each end, which closes the corners.
  // With w = 7.2 and t = 0.6 they are 8.4 long. Their outer faces lie half a cell from the lot,
  // inside the ring road's centre line at one and a half.
  const Side sides[] = {
      {mid + glm::vec3(0, 0, -h / 2 - t / 2), {w + 2 * t, 1, t}},
      {mid + glm::vec3(0, 0, h / 2 + t / 2), {w + 2 * t, 1, t}},
      {mid + glm::vec3(-w / 2 - t / 2, 0, 0), {t, 1, h}},
      {mid + glm::vec3(w / 2 + t / 2, 0, 0), {t, 1, h}},
  };
  int n = 0;
  for (const Side& side : sides) {
    engine::GameObject* object = Spawn(borderTemplate, fmt::format("Border {}", ++n));
    // All four sides share one template, so if it is missing the others would only log the same
    // error again.
    if (!object) return;
    object->transform().SetPosition(side.centre);
    if (auto* box = object->GetComponent<engine::BoxCollider>()) box->size = side.size;
    object->SetActive(true);
  }
}

glm::vec3 JamLot::GatePosition() const {
  // Halfway along the ring road below the lot.
  return origin + glm::vec3(float(width) * cellSize / 2.0f, 0.0f, -RingOffset());
}

void JamLot::PlaceExit() {
  if (engine::GameObject* gate = Spawn(gateTemplate, "Gate")) {
    // One cell to the right of the route, beyond the lane's edge line at 0.7 cells, so the gate's
    // own position is beside the lane.
    gate->transform().SetPosition(GatePosition() + glm::vec3(cellSize, 0, 0));
    gate->SetActive(true);
  }
  if (engine::GameObject* exit = Spawn(exitTemplate, "Exit")) {
    // Three cells below the ring's centre line, while ExitRoute ends four below it, so a departing
    // bus drives past this point before its route ends.
    exit->transform().SetPosition(GatePosition() + glm::vec3(0, 0, -cellSize * 3.0f));
    exit->SetActive(true);
  }
}

// Only the body takes the bus's colour: its windscreen and lamps keep theirs, so the front reads.
void JamLot::Paint(engine::GameObject& bus, int index) const {
  // Without colours the template's own stay, and the modulo below never divides by zero. With five
  // colours, bus index 7 takes colour 2.
  if (busColors.empty()) return;
  const glm::vec3 c = busColors[static_cast<size_t>(index) % busColors.size()] / 255.0f;
  for (engine::MeshRenderer* body : bus.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (body->gameObject().name() == kBodyName) body->color = {c.r, c.g, c.b, 1.0f};
  }
}

// Asphalt for the ring road round the lot and the exit lane down from it, the lot's lighter
// paving with its painted grid of bays, a dashed centre line round the ring and the exit lane's
// edges.
void JamLot::PlaceMarkings() {
  const float w = float(width) * cellSize, h = float(height) * cellSize, r = RingOffset();
  const float below = r + cellSize * 4.0f;  // the exit lane runs down from the ring
  // Reaches half a cell beyond the ring's centre line at the sides and top, and half a cell past
  // `below` at the bottom. The small negative heights stack asphalt under paving under paint, so
  // the layers do not flicker through each other.
  PlaceSurface("Surface", origin + glm::vec3(w / 2, -0.02f, (h - below + r) / 2),
               {w + 2 * r + cellSize, 1, h + r + below + cellSize}, kAsphalt);
  PlaceSurface("Lot Paving", origin + glm::vec3(w / 2, -0.01f, h / 2), {w, 1, h}, kPaving);
  // Tested once here because PlaceLine has no such test, and Spawn would log an error for each
  // line.
  if (lineTemplate.empty()) return;
  const float paint = cellSize * 0.04f;
  // Inclusive, because 6 columns need 7 lines to close the last one.
  for (int x = 0; x <= width; ++x) {
    PlaceLine(fmt::format("Line x{}", x), origin + glm::vec3(float(x) * cellSize, 0, h / 2),
              {paint, 1, h}, kWhitePaint);
  }
  for (int y = 0; y <= height; ++y) {
    PlaceLine(fmt::format("Line y{}", y), origin + glm::vec3(w / 2, 0, float(y) * cellSize),
              {w, 1, paint}, kWhitePaint);
  }
  // The ring's centre line, a dash a cell, on all four sides.
  const float dash = cellSize * 0.5f, wide = paint * 2.0f;
  // Runs on through both loops, so each dash gets its own name.
  int n = 0;
  // Starting half a cell in centres a dash in each cell of the ring's length. A lot 6 wide has a
  // ring 9 cells long, which gives 9 dashes on each of these two sides.
  for (float x = -r + cellSize / 2; x < w + r; x += cellSize) {
    for (const float z : {-r, h + r}) {
      PlaceLine(fmt::format("Ring Dash {}", ++n), origin + glm::vec3(x, 0, z), {dash, 1, wide},
                kYellowPaint);
    }
  }
  for (float z = -r + cellSize / 2; z < h + r; z += cellSize) {
    for (const float x : {-r, w + r}) {
      PlaceLine(fmt::format("Ring Dash {}", ++n), origin + glm::vec3(x, 0, z), {wide, 1, dash},
                kYellowPaint);
    }
  }
  // The exit lane's edges, from the ring's outer edge down to the exit.
  const glm::vec3 gate = GatePosition();
  // In cells, `below` is 5.5 and the ring offset 1.5, so the edges are 3 long. They run from one
  // cell below the ring's centre line to four below it, where ExitRoute ends.
  const float lane = cellSize * 1.4f, outer = cellSize, length = below - r - outer;
  for (const float side : {-1.0f, 1.0f}) {
    PlaceLine(fmt::format("Exit Edge {}", side > 0 ? "right" : "left"),
              gate + glm::vec3(side * lane / 2, 0, -outer - length / 2), {wide, 1, length},
              kWhitePaint);
  }
}

void JamLot::PlaceSurface(const std::string& name, const glm::vec3& centre, const glm::vec3& scale,
                          const engine::Color& color) {
  // This template is optional, so an unset one is skipped quietly instead of being logged by
  // Spawn.
  if (surfaceTemplate.empty()) return;
  engine::GameObject* surface = Spawn(surfaceTemplate, name);
  if (!surface) return;
  surface->transform().SetPosition(centre);
  surface->transform().SetLocalScale(scale);
  if (auto* look = surface->GetComponent<engine::MeshRenderer>()) look->color = color;
  surface->SetActive(true);
}

void JamLot::PlaceLine(const std::string& name, const glm::vec3& centre, const glm::vec3& scale,
                       const engine::Color& color) {
  engine::GameObject* line = Spawn(lineTemplate, name);
  if (!line) return;
  line->transform().SetPosition(centre);
  line->transform().SetLocalScale(scale);
  if (auto* look = line->GetComponent<engine::MeshRenderer>()) look->color = color;
  line->SetActive(true);
}

void JamLot::FrameCamera(float aspect) const {
  engine::GameObject* object = world().FindWithTag("MainCamera");
  const engine::Camera* camera = object ? object->GetComponent<engine::Camera>() : nullptr;
  // A zero aspect would divide by zero below.
  if (!camera || aspect <= 0) return;
  const float w = float(width) * cellSize, h = float(height) * cellSize, r = RingOffset();
  // From the exit below the ring road to just past the ring above the lot.
  const float bottom = origin.z - r - cellSize * 4.0f, top = origin.z + h + r + cellSize;
  const float half_height = (top - bottom) / 2.0f, half_width = w / 2.0f + r + cellSize;
  // `fieldOfView` is used as the full vertical angle in degrees.
  const float tan_half = std::tan(glm::radians(camera->fieldOfView) / 2.0f);
  // Half the width is divided by the aspect to compare it with the vertical extent. For 6 by 6
  // cells of 1.2 the halves are 8.4 high and 6.6 wide: at aspect 0.5 the width needs 13.2 and
  // decides, at aspect 1 the height does.
  const float distance = std::max(half_height, half_width / aspect) / tan_half;
  // Only the position is set, and the distance holds for a camera that already looks straight
  // down.
  object->transform().SetPosition(
      {origin.x + w / 2.0f, origin.y + distance, (top + bottom) / 2.0f});
}

void JamLot::Snap(PlayerControl& bus) const {
  if (!built) return;
  engine::Transform& t = bus.transform();
  glm::vec3 p = t.position();
  // Grid coordinate of the bus's lowest cell along its axis; it stopped moving `step` ways.
  const float half = float(bus.length - 1) / 2.0f;
  const bool along_x = bus.Horizontal;
  // The inverse of CellCentre: world position back to a grid coordinate, which may be fractional.
  const float centre =
      along_x ? (p.x - origin.x) / cellSize - 0.5f : (p.z - origin.z) / cellSize - 0.5f;
  const float low = centre - half;
  // The highest valid lowest cell: 4 for a two-cell bus on 6 cells. The bus must not be longer
  // than the lot, as std::clamp needs its lower bound not above its upper one.
  const float limit = float((along_x ? width : height) - bus.length);
  const int step = bus.WorldStep();
  // Rounds against the direction of travel, so the bus never jumps ahead into whatever stopped it.
  // At low = 1.5 it goes back to 1 when moving up the axis and to 2 when moving down. The 0.001
  // keeps a bus at 1.9999, really on cell 2, from being pulled back a whole cell.
  float snapped = step > 0 ? std::floor(low + 0.001f) : std::ceil(low - 0.001f);
  snapped = std::clamp(snapped, 0.0f, limit);
  const float world = (snapped + half + 0.5f) * cellSize;
  // Only the coordinate along the bus's axis changes; its lane and height stay as they were.
  if (along_x) {
    p.x = origin.x + world;
  } else {
    p.z = origin.z + world;
  }
  t.SetPosition(p);
}

std::vector<glm::vec3> JamLot::ExitRoute(const glm::vec3& from, const glm::vec3& heading) const {
  const float w = float(width) * cellSize, h = float(height) * cellSize, r = RingOffset();
  // The ring road's corners, counter-clockwise from the lower left.
  const std::vector<glm::vec3> corners = {
      origin + glm::vec3(-r, 0, -r), origin + glm::vec3(w + r, 0, -r),
      origin + glm::vec3(w + r, 0, h + r), origin + glm::vec3(-r, 0, h + r)};
  // Straight out of the lot onto the ring.
  glm::vec3 out = from;
  // The larger part of the heading picks the side. Just that one coordinate moves, so the bus
  // leaves straight along its lane.
  if (std::abs(heading.x) > std::abs(heading.z)) {
    out.x = heading.x > 0 ? origin.x + w + r : origin.x - r;
  } else {
    out.z = heading.z > 0 ? origin.z + h + r : origin.z - r;
  }
  std::vector<glm::vec3> route{out};
  // Which side of the ring it is on: 0 bottom, 1 right, 2 top, 3 left.
  auto side_of = [&](const glm::vec3& p) {
    // A tolerance is used because these are float sums. The order settles a point at a corner:
    // bottom wins over the sides.
    if (std::abs(p.z - (origin.z - r)) < 0.01f) return 0;
    if (std::abs(p.x - (origin.x + w + r)) < 0.01f) return 1;
    if (std::abs(p.z - (origin.z + h + r)) < 0.01f) return 2;
    return 3;
  };
  const int side = side_of(out);
  // Round the ring to the bottom side, the short way.
  if (side == 1) route.push_back(corners[1]);
  // A bus that left at the bottom needs no corner and goes directly to the gate.
  if (side == 3) route.push_back(corners[0]);
  if (side == 2) {
    // The gate is at the middle of the bottom side, so the nearer half is the shorter way. With w
    // = 7.2, a bus leaving 5.4 from the left edge passes the upper right corner, then the lower
    // right; one exactly in the middle goes left.
    const bool go_right = out.x > origin.x + w / 2.0f;
    route.push_back(go_right ? corners[2] : corners[3]);
    route.push_back(go_right ? corners[1] : corners[0]);
  }
  route.push_back(GatePosition());
  route.push_back(GatePosition() + glm::vec3(0, 0, -cellSize * 4.0f));
  // Corners and gate are at the lot's height; using the bus's own keeps it from sinking or rising
  // on the way.
  for (glm::vec3& p : route) p.y = from.y;
  return route;
}
