#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavMeshTiles.h"

namespace engine {

class NavMeshObstacle;
class World;

// One mesh a scene may ask for: a group of surfaces a playing frame may show together, with one
// set of settings. The groups are the surfaces under each top-level object (the city's streets,
// the highway's carriageways: the parts of a scene that are shown one at a time), whether shown
// now or not, and those each switched-off object below a top-level one shows with what is shown
// already (a level's village square beside the trail). Gathered in the order GatherNavGeometry
// reads them, so a playing frame that shows exactly that group finds the mesh by its signature.
struct NavMeshInput {
  std::string group;  // the top-level object's name, or the path of the switched-off one
  NavGeometry surfaces;
  NavMeshSettings settings;
  uint64_t inputs = 0;  // NavInputsSignature of the two
};

std::vector<NavMeshInput> SceneNavInputs(const World& world,
                                         const std::vector<NavMeshSettings>& settings);

// The baked file: "BUSNAVMS", a format version, the tile sets (each with the tiles the scene's
// fixed obstacles cut), and an FNV-1a checksum of all that. Native byte order: it is made and
// read on the same platform.
inline constexpr uint32_t kNavBakeVersion = 2;
std::vector<unsigned char> EncodeNavBake(const std::vector<NavTileSet>& sets);
// Why the bytes cannot be used, or nullopt; `stale` tells an older format from damage.
std::optional<std::string> DecodeNavBake(std::span<const unsigned char> bytes,
                                         std::vector<NavTileSet>& sets, bool& stale);

// The scene's baked file, next to its scene file.
std::filesystem::path NavBakePath(const std::filesystem::path& scene_file);

struct NavPrepareReport {
  int kept = 0;         // meshes the store still held from the last scene
  int loaded = 0;       // meshes taken from the baked file
  int built = 0;        // meshes built because the file could not give them
  std::string problem;  // what was wrong with the file; empty when it served every mesh
  double seconds = 0.0;
};

// Scene start, behind the loading screen: puts every mesh the scene may ask for into the
// NavMeshStore, from the baked file when it holds them, else built now. A missing, stale or
// damaged file is logged once, with the file and the reason. The store keeps only this scene's
// meshes. A scene without surfaces reads nothing.
NavPrepareReport PrepareSceneNavMeshes(const World& world, const std::filesystem::path& baked,
                                       const std::vector<NavMeshSettings>& settings);

// The enabled obstacles `keep` takes, shown or not, by where they cut once shown, in the sets
// that stand together. An obstacle is shown by its nearest switched-off object (itself or above
// it): a level's props by their level. Each such switch has a set: its own obstacles, those of
// the switches above it, and those never switched off, in the order a playing frame gathers them.
std::vector<std::vector<NavBounds>> ObstaclesBySwitch(
    const World& world, const std::function<bool(const NavMeshObstacle&)>& keep);

// Builds every mesh of the scene, and the tiles each set of `obstacle_sets` cuts on its own
// (obstacles that never move, such as a gas station or one level's parked cars), and writes the
// baked file; the fault, if any. A tile two sets cut alike is kept once.
std::optional<std::string> BakeSceneNavMeshes(
    const World& world, const std::filesystem::path& baked,
    const std::vector<NavMeshSettings>& settings,
    const std::vector<std::vector<NavBounds>>& obstacle_sets = {});

}  // namespace engine
