#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshTiles.h"

namespace engine {

// The obstacle-free tile sets of the meshes the current scene may ask for, by the signature of
// their inputs: filled at scene start from the baked file (or built there), read by every
// Navigation whose surfaces and settings match, so no playing frame builds a whole mesh.
// Process-wide, like the scene it serves.
//
// With each set go the tiles obstacles have cut on it: the bake's, then those cut while playing
// (the newest few), and the floors of every tile built once. A level restarted, or the next one,
// gets a cut it has seen before back without a Recast build.
class NavMeshStore {
 public:
  static std::shared_ptr<const NavTileSet> Find(uint64_t inputs);
  // A new set for its inputs: the cuts kept for the old one go with it.
  static void Put(std::shared_ptr<const NavTileSet> set);
  // Drops every set but those named (a new scene keeps what it shares with the last one).
  static void KeepOnly(const std::vector<uint64_t>& inputs);
  static void Clear();
  // The scene the store was last filled for ("city"); empty until a scene start fills it.
  static void SetScene(std::string scene);
  static const std::string& Scene();

  // The tile cut in `cell` with just these cells marked; null when none is kept.
  static const NavTile* FindCut(uint64_t inputs, size_t cell,
                                const std::vector<ObstacleCells>& cells);
  static void KeepCut(uint64_t inputs, NavCut cut);
  // The cell's walkable floors, learned when its tile was first built; null while unknown.
  static const std::vector<int>* Floors(uint64_t inputs, size_t cell);
};

}  // namespace engine
