#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/navigation/NavMeshTiles.h"

namespace engine {

// The obstacle-free tile sets of the meshes the current scene may ask for, by the signature of
// their inputs: filled at scene start from the baked file (or built there), read by every
// Navigation whose surfaces and settings match, so no playing frame builds a whole mesh.
// Process-wide, like the scene it serves.
class NavMeshStore {
 public:
  static std::shared_ptr<const NavTileSet> Find(uint64_t inputs);
  static void Put(std::shared_ptr<const NavTileSet> set);
  // Drops every set but those named (a new scene keeps what it shares with the last one).
  static void KeepOnly(const std::vector<uint64_t>& inputs);
  static void Clear();
};

}  // namespace engine
