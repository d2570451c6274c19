#include "platform/navigation/NavMeshStore.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<uint64_t, std::shared_ptr<const NavTileSet>>& Sets() {
  static std::unordered_map<uint64_t, std::shared_ptr<const NavTileSet>> sets;
  return sets;
}

}  // namespace

std::shared_ptr<const NavTileSet> NavMeshStore::Find(uint64_t inputs) {
  const auto found = Sets().find(inputs);
  return found == Sets().end() ? nullptr : found->second;
}

void NavMeshStore::Put(std::shared_ptr<const NavTileSet> set) {
  if (set) Sets()[set->inputs] = std::move(set);
}

void NavMeshStore::KeepOnly(const std::vector<uint64_t>& inputs) {
  std::erase_if(Sets(), [&inputs](const auto& entry) {
    return std::find(inputs.begin(), inputs.end(), entry.first) == inputs.end();
  });
}

void NavMeshStore::Clear() { Sets().clear(); }

}  // namespace engine
