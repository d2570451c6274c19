/*
 * Keeps process-wide tile sets in a map keyed by input signature, each with its played cuts and
 * known floors. Put must come first for a signature: until then lookups return null and KeepCut
 * drops what it is given. Lookups search baked cuts before played ones.
 */
#include "platform/navigation/NavMeshStore.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace engine {
namespace {

// A few tiles round each stop of a few levels: about 40 KB a tile, under 4 MB.
constexpr size_t kKeptCuts = 96;

struct Kept {
  std::shared_ptr<const NavTileSet> set;
  std::deque<NavCut> cuts;  // cut while playing, the newest last
  std::unordered_map<size_t, std::vector<int>> floors;
};

std::unordered_map<uint64_t, Kept>& Sets() {
  static std::unordered_map<uint64_t, Kept> sets;
  return sets;
}

Kept* KeptFor(uint64_t inputs) {
  const auto found = Sets().find(inputs);
  return found == Sets().end() ? nullptr : &found->second;
}

std::string& SceneName() {
  static std::string scene;
  return scene;
}

}  // namespace

std::shared_ptr<const NavTileSet> NavMeshStore::Find(uint64_t inputs) {
  const Kept* kept = KeptFor(inputs);
  return kept ? kept->set : nullptr;
}

void NavMeshStore::Put(std::shared_ptr<const NavTileSet> set) {
  // Every entry therefore holds a non-null set, which FindCut dereferences unchecked.
  if (!set) return;
  Kept& kept = Sets()[set->inputs];
  kept = {};
  // Must run before the move below empties `set`.
  for (const NavCut& cut : set->cuts) kept.floors[cut.cell] = cut.floors;
  kept.set = std::move(set);
}

void NavMeshStore::KeepOnly(const std::vector<uint64_t>& inputs) {
  std::erase_if(Sets(), [&inputs](const auto& entry) {
    return std::find(inputs.begin(), inputs.end(), entry.first) == inputs.end();
  });
}

void NavMeshStore::Clear() {
  Sets().clear();
  SceneName().clear();
}

void NavMeshStore::SetScene(std::string scene) { SceneName() = std::move(scene); }

const std::string& NavMeshStore::Scene() { return SceneName(); }

const NavTile* NavMeshStore::FindCut(uint64_t inputs, size_t cell,
                                     const std::vector<ObstacleCells>& cells) {
  Kept* kept = KeptFor(inputs);
  if (!kept) return nullptr;
  // The vectors compare in order, so the same boxes listed differently miss.
  const auto same = [&](const NavCut& cut) { return cut.cell == cell && cut.cells == cells; };
  for (const NavCut& cut : kept->set->cuts) {
    if (same(cut)) return &cut.tile;
  }
  // The returned pointer lasts until its cut is pushed out by KeepCut or its entry is replaced or
  // erased.
  const auto found = std::find_if(kept->cuts.begin(), kept->cuts.end(), same);
  return found == kept->cuts.end() ? nullptr : &found->tile;
}

void NavMeshStore::KeepCut(uint64_t inputs, NavCut cut) {
  Kept* kept = KeptFor(inputs);
  if (!kept) return;
  // Copies the floors before `cut` is moved; floors already known for the cell stay.
  kept->floors.try_emplace(cut.cell, cut.floors);
  // Drops by age, not last use: with 96 held, the 97th pushes out the first.
  if (kept->cuts.size() == kKeptCuts) kept->cuts.pop_front();
  kept->cuts.push_back(std::move(cut));
}

const std::vector<int>* NavMeshStore::Floors(uint64_t inputs, size_t cell) {
  const Kept* kept = KeptFor(inputs);
  if (!kept) return nullptr;
  const auto found = kept->floors.find(cell);
  return found == kept->floors.end() ? nullptr : &found->second;
}

}  // namespace engine
