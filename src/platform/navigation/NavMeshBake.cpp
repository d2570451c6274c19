/*
 * Bakes a scene's navmeshes to a binary file beside it and brings them back when the scene is
 * loaded. Both ways start from SceneNavInputs, which works out the surface groups that may be
 * shown and gives each, with its settings, a signature; that signature ties a baked set to the
 * scene it was made from. Baking builds each set, adds the tiles cut by obstacles, and encodes
 * them all with a closing checksum. Preparing takes sets from NavMeshStore first, then from the
 * file, and builds what neither has. The encoder and decoder must change together, field for
 * field.
 */
#include "platform/navigation/NavMeshBake.h"

#include <DetourNavMesh.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <span>
#include <system_error>

#include "platform/file/TextFile.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshStore.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'B', 'U', 'S', 'N', 'A', 'V', 'M', 'S'};
// A tile larger than this is not one Recast made from a scene's tile of cells.
constexpr uint32_t kMaxTileBytes = 64u << 20;
// Detour's 32-bit polygon references leave at most 14 bits for the tile.
constexpr int32_t kMaxTiles = 1 << 14;
// More obstacles in one tile, or floors in one tile, than any scene has.
constexpr uint32_t kMaxCutList = 4096;

const GameObject& TopOf(const GameObject& object) {
  const GameObject* at = &object;
  while (at->parent()) at = at->parent();
  return *at;
}

// Appends values as their bytes lie in memory, so the file has the byte order of the machine that
// baked it. Callers cast to fixed-width integers first, because the width written must be the
// width Reader asks for.
class Writer {
 public:
  template <class T>
  void Put(const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    bytes_.insert(bytes_.end(), p, p + sizeof(T));
  }
  void PutBytes(const std::vector<unsigned char>& data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
  }
  std::vector<unsigned char>& bytes() { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};

// Reads fields in order; any read past the end leaves ok() false and zeroes.
class Reader {
 public:
  Reader(const unsigned char* data, size_t size) : data_(data), size_(size) {}
  template <class T>
  T Get() {
    T value{};
    if (!Has(sizeof(T))) return value;
    // Copied rather than cast, as a field may start at any byte offset.
    std::memcpy(&value, data_ + at_, sizeof(T));
    at_ += sizeof(T);
    return value;
  }
  bool GetBytes(size_t count, std::vector<unsigned char>& out) {
    if (!Has(count)) return false;
    out.assign(data_ + at_, data_ + at_ + count);
    at_ += count;
    return true;
  }
  bool ok() const { return ok_; }
  bool done() const { return at_ == size_; }

 private:
  bool Has(size_t count) {
    // Failure sticks: after one short read, smaller ones fail too, so callers can read several
    // fields and check ok() once. at_ never passes size_, so the subtraction cannot wrap, whereas
    // at_ + count could with a huge count.
    ok_ = ok_ && count <= size_ - at_;
    return ok_;
  }
  const unsigned char* data_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

// GetSettings reads the same six floats in the same order; a field added to one must be added to
// the other, with a new kNavBakeVersion.
void PutSettings(Writer& w, const NavMeshSettings& s) {
  for (float value :
       {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope}) {
    w.Put(value);
  }
}

NavMeshSettings GetSettings(Reader& r) {
  NavMeshSettings s;
  for (float* field : {&s.cellSize, &s.cellHeight, &s.agentRadius, &s.agentHeight, &s.agentMaxClimb,
                       &s.agentMaxSlope}) {
    *field = r.Get<float>();
  }
  return s;
}

// Detour's own header at the start of a tile: it must say a tile of this version at (x, z).
bool TileLooksSound(const NavTile& tile) {
  // A shorter blob would make the copy below read past its end.
  if (tile.data.size() < sizeof(dtMeshHeader)) return false;
  dtMeshHeader header;
  std::memcpy(&header, tile.data.data(), sizeof(header));
  // Detour numbers its tiles by x and y on the ground plane, so its y is the z here.
  return header.magic == DT_NAVMESH_MAGIC && header.version == DT_NAVMESH_VERSION &&
         header.x == tile.x && header.y == tile.z;
}

void PutTile(Writer& w, const NavTile& tile) {
  w.Put(static_cast<int32_t>(tile.x));
  w.Put(static_cast<int32_t>(tile.z));
  w.Put(static_cast<uint32_t>(tile.data.size()));
  w.PutBytes(tile.data);
}

// Returns nullopt on success and the reason otherwise, as do the other Get functions that return a
// string.
std::optional<std::string> GetTile(Reader& r, NavTile& tile) {
  tile.x = r.Get<int32_t>();
  tile.z = r.Get<int32_t>();
  const uint32_t size = r.Get<uint32_t>();
  // The size is held to the limit and to the bytes that remain before GetBytes allocates for it.
  if (!r.ok() || size > kMaxTileBytes || !r.GetBytes(size, tile.data)) return "it is cut short";
  if (!TileLooksSound(tile)) return fmt::format("tile ({}, {}) is not Detour data", tile.x, tile.z);
  return std::nullopt;
}

// The tiles cut by the scene's fixed obstacles, each in a cell of the set's grid.
std::optional<std::string> GetCuts(Reader& r, NavTileSet& set) {
  const uint32_t count = r.Get<uint32_t>();
  if (!r.ok() || count > static_cast<uint32_t>(kMaxTiles))
    return "a mesh's cut count is out of range";
  // GetTileSet has already checked that both sides are positive and their product is at most
  // kMaxTiles, so this neither overflows nor turns negative. It must run before this function.
  const auto cells = static_cast<uint32_t>(set.grid.tilesX * set.grid.tilesZ);
  set.cuts.resize(count);
  for (NavCut& cut : set.cuts) {
    cut.cell = r.Get<uint32_t>();
    const uint32_t marked = r.Get<uint32_t>();
    // Both counts in this loop are checked before the resize they feed, so a wrong one cannot ask
    // for a huge allocation.
    if (!r.ok() || cut.cell >= cells || marked > kMaxCutList) return "a cut tile is out of range";
    cut.cells.resize(marked);
    for (ObstacleCells& c : cut.cells) {
      for (int* value : {&c.minX, &c.maxX, &c.minZ, &c.maxZ, &c.minY, &c.maxY}) {
        *value = r.Get<int32_t>();
      }
    }
    const uint32_t floors = r.Get<uint32_t>();
    if (!r.ok() || floors > kMaxCutList) return "a cut tile is out of range";
    cut.floors.resize(floors);
    for (int& floor : cut.floors) floor = r.Get<int32_t>();
    if (auto fault = GetTile(r, cut.tile)) return fault;
    const auto cell = static_cast<int>(cut.cell);
    // Cells run row by row along x: in a grid 10 tiles wide, cell 23 is x = 3, z = 2.
    // CutSceneObstacles numbers them the same way.
    if (cut.tile.x != cell % set.grid.tilesX || cut.tile.z != cell / set.grid.tilesX) {
      return fmt::format("cut tile ({}, {}) is filed under another cell", cut.tile.x, cut.tile.z);
    }
  }
  return std::nullopt;
}

std::optional<std::string> GetTileSet(Reader& r, NavTileSet& set) {
  set.inputs = r.Get<uint64_t>();
  set.settings = GetSettings(r);
  for (float& value : set.grid.origin) value = r.Get<float>();
  set.grid.top = r.Get<float>();
  set.grid.tileSize = r.Get<float>();
  set.grid.tilesX = r.Get<int32_t>();
  set.grid.tilesZ = r.Get<int32_t>();
  const uint32_t count = r.Get<uint32_t>();
  // Written as !(size > 0) so that NaN is refused as well. Each side is limited before the two are
  // multiplied: at most 2^14 * 2^14 = 2^28, which fits an int.
  if (!r.ok() || set.grid.tilesX <= 0 || set.grid.tilesZ <= 0 || !(set.grid.tileSize > 0.0f) ||
      set.grid.tilesX > kMaxTiles || set.grid.tilesZ > kMaxTiles ||
      set.grid.tilesX * set.grid.tilesZ > kMaxTiles || count > static_cast<uint32_t>(kMaxTiles)) {
    return "a mesh's tile grid is out of range";
  }
  set.tiles.resize(count);  // at most kMaxTiles: a damaged count cannot ask for much
  for (NavTile& tile : set.tiles) {
    if (auto fault = GetTile(r, tile)) return fault;
  }
  return GetCuts(r, set);
}

// Why the file cannot serve every input, or nullopt; the sets it holds go to `sets`.
std::optional<std::string> CheckFile(const std::filesystem::path& file,
                                     const std::vector<NavMeshInput>& inputs,
                                     std::vector<NavTileSet>& sets) {
  // Through the one file reader: it names a folder, or a file that cannot be read, for what it is.
  std::string text;
  if (auto fault = ReadTextFile(file, text)) {
    std::error_code error;
    // Asked only after the read has failed, to tell a missing file from one that cannot be read.
    if (!std::filesystem::exists(file, error)) return "is missing";
    // For "a.navmesh: reason" this skips 9 + 2 = 11 characters. The min keeps a shorter message
    // from making substr throw.
    return fault->substr(std::min(fault->size(), file.string().size() + 2));  // past "<file>: "
  }
  const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(text.data()),
                                             text.size());
  bool stale = false;
  if (auto fault = DecodeNavBake(bytes, sets, stale)) {
    // Sets decoded before the fault are dropped too: nothing of a damaged file is used.
    sets.clear();
    return fmt::format("is {} ({})", stale ? "stale" : "damaged", *fault);
  }
  // Unlike the fault above, a missing signature leaves `sets` filled, so PrepareSceneNavMeshes
  // still loads those that match and builds just the rest. The first input without a set is the
  // one named.
  for (const NavMeshInput& input : inputs) {
    bool found = false;
    for (const NavTileSet& set : sets) found = found || set.inputs == input.inputs;
    if (!found) {
      return fmt::format(
          "is stale (the surfaces under \"{}\" or the navmesh settings changed since it was "
          "baked)",
          input.group);
    }
  }
  return std::nullopt;
}

// Null on failure, with the reason in `fault`. CutSceneObstacles is not run here; only baking adds
// those tiles.
std::shared_ptr<NavTileSet> Build(const NavMeshInput& input, std::string& fault) {
  auto set = std::make_shared<NavTileSet>();
  if (!BuildTileSet(input.surfaces, input.settings, *set, fault)) return nullptr;
  return set;
}

// The same marked cells in the same tile count as the same cut, so floors and tile data are not
// compared.
bool SameCut(const NavCut& a, const NavCut& b) { return a.cell == b.cell && a.cells == b.cells; }

// The tiles the obstacles cut, made as a playing frame would make them; a tile already cut the
// same way is not made again.
bool CutSceneObstacles(const NavMeshInput& input, const std::vector<NavBounds>& obstacles,
                       NavTileSet& set, std::string& fault) {
  NavGeometry surfaces = input.surfaces;
  std::vector<NavBounds> touching;
  std::vector<ObstacleCells> cells;
  for (int z = 0; z < set.grid.tilesZ; ++z) {
    for (int x = 0; x < set.grid.tilesX; ++x) {
      ObstaclesCutting(set.grid, set.settings, x, z, obstacles, nullptr, touching, cells);
      // No obstacle reaches this tile, so it gets no cut entry.
      if (cells.empty()) continue;
      // Fresh for each tile, and dereferenced below: BuildCutTile must have filled it whenever it
      // returns true.
      std::optional<std::vector<int>> floors;
      NavCut cut;
      if (!BuildCutTile(surfaces, set.settings, set.grid, x, z, touching, cells, floors, cut.tile,
                        fault)) {
        return false;
      }
      cut.cell = static_cast<size_t>(z * set.grid.tilesX + x);
      cut.cells = cells;
      cut.floors = std::move(*floors);
      // Baking calls this once for each obstacle set, and an obstacle that stands in several sets
      // cuts a tile alike each time; the first such cut is kept.
      if (std::none_of(set.cuts.begin(), set.cuts.end(),
                       [&cut](const NavCut& kept) { return SameCut(kept, cut); })) {
        set.cuts.push_back(std::move(cut));
      }
    }
  }
  return true;
}

// The object whose switching shows or hides `object`: the nearest switched off, itself or above.
const GameObject* NearestSwitchedOff(const GameObject& object) {
  // The walk starts at the object itself, so its own switch is found before a parent's.
  for (const GameObject* at = &object; at; at = at->parent()) {
    if (!at->activeSelf()) return at;
  }
  return nullptr;
}

}  // namespace

// Lists each different navmesh the scene may need: first the groups of surfaces, then each group
// with each of the settings, less those whose signature is already listed. Two groups and two
// settings give at most four inputs. Baking and preparing both call this, which is what makes
// their signatures comparable.
std::vector<NavMeshInput> SceneNavInputs(const World& world,
                                         const std::vector<NavMeshSettings>& settings) {
  struct Walkable {
    const NavMeshSurface* surface;
    const GameObject* top;
    const GameObject* by;  // the nearest switched-off object, itself or above; null when none
  };
  std::vector<Walkable> walkable;
  for (const NavMeshSurface* surface : world.ComponentsOfType<NavMeshSurface>()) {
    // Only the component's own flag counts here. A surface under a switched-off object stays in,
    // since it may be shown later.
    if (!surface->enabled()) continue;
    walkable.push_back(
        {surface, &TopOf(surface->gameObject()), NearestSwitchedOff(surface->gameObject())});
  }
  // The groups a playing frame may show: each top-level object's surfaces (parts of a scene shown
  // one at a time, as the city and its highway), and the surfaces each switched-off object below
  // a top-level one shows, with those of the switches above it and those never switched off (a
  // village square shown by its level beside the trail that is always there).
  struct Group {
    std::string name;
    std::function<bool(const Walkable&)> member;
  };
  std::vector<Group> groups;
  // True the first time an object is passed and false after that, so each top-level object or
  // switch makes one group.
  const auto first_time = [](std::vector<const GameObject*>& seen, const GameObject* object) {
    if (std::find(seen.begin(), seen.end(), object) != seen.end()) return false;
    seen.push_back(object);
    return true;
  };
  std::vector<const GameObject*> tops, switches;
  for (const Walkable& w : walkable) {
    if (first_time(tops, w.top)) {
      // This group takes all the surfaces under the object, whatever is switched off. The pointer
      // is captured by value because the lambda outlives `w`.
      groups.push_back({w.top->name(), [top = w.top](const Walkable& s) { return s.top == top; }});
    }
  }
  for (const Walkable& w : walkable) {
    // A switched-off object without a parent is itself a top-level one, and the loop above has
    // made its group.
    if (!w.by || !w.by->parent() || !first_time(switches, w.by)) continue;
    // Say Town/A and Town/A/B are both off. The group of B holds the surfaces whose nearest switch
    // is B or A, and those with none; the group of A leaves out B's, as B stays hidden when A
    // alone is shown.
    groups.push_back(
        {w.by->Path(), [on = w.by](const Walkable& s) { return !s.by || AtOrBelow(*on, s.by); }});
  }
  std::vector<NavMeshInput> inputs;
  for (const Group& group : groups) {
    NavGeometry surfaces;  // in the order GatherNavGeometry reads them
    for (const Walkable& w : walkable) {
      if (group.member(w)) surfaces.AddBox(w.surface->Corners());
    }
    for (const NavMeshSettings& s : settings) {
      const uint64_t signature = NavInputsSignature(surfaces, s);
      // Two groups may hold the same surfaces, for instance when all of a top-level object's
      // surfaces hang on one switch below it. The first group's name then stands for both in
      // messages.
      const bool known = std::any_of(inputs.begin(), inputs.end(), [signature](const auto& in) {
        return in.inputs == signature;
      });
      if (!known) inputs.push_back({group.name, surfaces, s, signature});
    }
  }
  return inputs;
}

// Layout: magic, version, set count, the sets, then the checksum. Each list is preceded by its
// length.
std::vector<unsigned char> EncodeNavBake(const std::vector<NavTileSet>& sets) {
  Writer w;
  for (char c : kMagic) w.Put(c);
  // Put writes the constant at its own width, and DecodeNavBake reads a uint32_t here, so the
  // constant must stay 32 bits wide.
  w.Put(kNavBakeVersion);
  w.Put(static_cast<uint32_t>(sets.size()));
  for (const NavTileSet& set : sets) {
    w.Put(set.inputs);
    PutSettings(w, set.settings);
    for (float value : set.grid.origin) w.Put(value);
    w.Put(set.grid.top);
    w.Put(set.grid.tileSize);
    w.Put(static_cast<int32_t>(set.grid.tilesX));
    w.Put(static_cast<int32_t>(set.grid.tilesZ));
    w.Put(static_cast<uint32_t>(set.tiles.size()));
    for (const NavTile& tile : set.tiles) PutTile(w, tile);
    w.Put(static_cast<uint32_t>(set.cuts.size()));
    for (const NavCut& cut : set.cuts) {
      w.Put(static_cast<uint32_t>(cut.cell));
      w.Put(static_cast<uint32_t>(cut.cells.size()));
      for (const ObstacleCells& c : cut.cells) {
        for (int value : {c.minX, c.maxX, c.minZ, c.maxZ, c.minY, c.maxY}) {
          w.Put(static_cast<int32_t>(value));
        }
      }
      w.Put(static_cast<uint32_t>(cut.floors.size()));
      for (int floor : cut.floors) w.Put(static_cast<int32_t>(floor));
      PutTile(w, cut.tile);
    }
  }
  // The hash is computed before Put appends it, so it covers all earlier bytes, magic and version
  // included, but not itself.
  w.Put(Fnv1a(w.bytes().data(), w.bytes().size()));
  // bytes() returns a reference, so without the move the whole file would be copied.
  return std::move(w.bytes());
}

// Returns nullopt when the whole file was read, otherwise the reason. `stale` is set just for
// another format version. After a fault `sets` may still hold the meshes read before it, so the
// caller has to clear it.
std::optional<std::string> DecodeNavBake(std::span<const unsigned char> bytes,
                                         std::vector<NavTileSet>& sets, bool& stale) {
  stale = false;
  sets.clear();
  // 8 + 2 * 4 + 8 = 24 bytes, a file with no meshes. The check also keeps the subtraction of the
  // checksum's size from wrapping.
  constexpr size_t kSmallest = sizeof(kMagic) + 2 * sizeof(uint32_t) + sizeof(uint64_t);
  if (bytes.size() < kSmallest || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
    return "not a baked navmesh file";
  }
  const size_t body = bytes.size() - sizeof(uint64_t);
  uint64_t checksum = 0;
  std::memcpy(&checksum, bytes.data() + body, sizeof(checksum));
  // Checked before any field is read, so a version number damaged on disk is reported as damage
  // and not as a stale file.
  if (checksum != Fnv1a(bytes.data(), body)) return "checksum mismatch";
  // For a file of 100 bytes, body is 92 and the reader gets the 84 after the magic, so done()
  // means the checksum has been reached.
  Reader r(bytes.data() + sizeof(kMagic), body - sizeof(kMagic));
  const uint32_t version = r.Get<uint32_t>();
  if (version != kNavBakeVersion) {
    stale = true;
    return fmt::format("format version {}, this build reads {}", version, kNavBakeVersion);
  }
  const uint32_t count = r.Get<uint32_t>();
  for (uint32_t i = 0; i < count && r.ok(); ++i) {
    NavTileSet set;
    if (auto fault = GetTileSet(r, set)) return fault;
    sets.push_back(std::move(set));
  }
  if (!r.ok()) return "it is cut short";
  // Leftover bytes mean that the writer and the reader disagree about the layout.
  if (!r.done()) return "bytes after the last mesh";
  return std::nullopt;
}

std::filesystem::path NavBakePath(const std::filesystem::path& scene_file) {
  // Copied first because replace_extension changes the path in place: "town.scene" becomes
  // "town.navmesh".
  std::filesystem::path baked = scene_file;
  return baked.replace_extension(".navmesh");
}

// A bad or missing file does not stop the loading: it is logged, noted in the report, and the
// meshes are built instead.
NavPrepareReport PrepareSceneNavMeshes(const World& world, const std::filesystem::path& baked,
                                       const std::vector<NavMeshSettings>& settings) {
  const auto start = std::chrono::steady_clock::now();
  NavPrepareReport report;
  const std::vector<NavMeshInput> inputs = SceneNavInputs(world, settings);
  std::vector<uint64_t> keep;
  for (const NavMeshInput& input : inputs) keep.push_back(input.inputs);
  // Done before the lookups below, so that they run against what remains for this scene.
  NavMeshStore::KeepOnly(keep);
  NavMeshStore::SetScene(baked.stem().string());
  // Stays true for a scene without inputs too, which therefore returns without looking for a file.
  bool all_kept = true;  // the same scene again: nothing to read
  for (const NavMeshInput& input : inputs) all_kept = all_kept && NavMeshStore::Find(input.inputs);
  if (all_kept) {
    report.kept = static_cast<int>(inputs.size());
    return report;
  }
  std::vector<NavTileSet> sets;
  if (auto problem = CheckFile(baked, inputs, sets)) {
    report.problem = *problem;
    log::Warn(fmt::format(
        "navigation: baked navmesh {} {}; building its meshes behind the loading screen",
        baked.string(), *problem));
  }
  for (const NavMeshInput& input : inputs) {
    if (NavMeshStore::Find(input.inputs)) {
      ++report.kept;
      continue;
    }
    std::shared_ptr<NavTileSet> set;
    // Signatures in `inputs` are all different, so no set is moved from twice.
    for (NavTileSet& candidate : sets) {
      if (candidate.inputs == input.inputs)
        set = std::make_shared<NavTileSet>(std::move(candidate));
    }
    std::string fault;
    if (set) {
      ++report.loaded;
    } else if ((set = Build(input, fault))) {
      ++report.built;
    } else {
      // One mesh that cannot be built does not hold up the others. It is counted neither as kept,
      // loaded nor built, and nothing is stored for it.
      log::Error(
          fmt::format("navigation: the navmesh of \"{}\" cannot be built: {}", input.group, fault));
      continue;
    }
    NavMeshStore::Put(set);
  }
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return report;
}

// One list of obstacle bounds for each different nearest switch, in the order first met; no
// obstacles, no lists. Obstacles that nothing hides have a null switch, which gets a list of its
// own.
std::vector<std::vector<NavBounds>> ObstaclesBySwitch(
    const World& world, const std::function<bool(const NavMeshObstacle&)>& keep) {
  struct Standing {
    NavBounds bounds;
    const GameObject* by;
  };
  std::vector<Standing> standing;
  std::vector<const GameObject*> switches;
  for (const NavMeshObstacle* obstacle : world.ComponentsOfType<NavMeshObstacle>()) {
    // Being switched off does not exclude an obstacle, since its switch decides below which lists
    // it joins.
    if (!obstacle->enabled() || !keep(*obstacle)) continue;
    // Where it cuts once shown, as it stands still.
    standing.push_back({obstacle->Bounds(), NearestSwitchedOff(obstacle->gameObject())});
    if (std::find(switches.begin(), switches.end(), standing.back().by) == switches.end()) {
      switches.push_back(standing.back().by);
    }
  }
  // What shows a switch's obstacles shows those of every switch above it, and those never off.
  std::vector<std::vector<NavBounds>> sets;
  for (const GameObject* on : switches) {
    std::vector<NavBounds>& set = sets.emplace_back();
    for (const Standing& s : standing) {
      // With Town/A and Town/C switched off, A's list has A's obstacles and those never hidden,
      // but not C's. For the null switch, `on` is null and just the never hidden ones pass.
      if (!s.by || (on && AtOrBelow(*on, s.by))) set.push_back(s.bounds);
    }
  }
  return sets;
}

// Unlike preparing, baking gives up at the first mesh that fails. All meshes are built and encoded
// before the file is opened, so such a failure leaves an earlier bake as it was.
std::optional<std::string> BakeSceneNavMeshes(
    const World& world, const std::filesystem::path& baked,
    const std::vector<NavMeshSettings>& settings,
    const std::vector<std::vector<NavBounds>>& obstacle_sets) {
  std::vector<NavTileSet> sets;
  for (const NavMeshInput& input : SceneNavInputs(world, settings)) {
    std::string fault;
    auto set = Build(input, fault);
    bool cut = set != nullptr;
    // `cut` starts false when the build failed, which keeps *set from being dereferenced, and it
    // ends the loop at the first obstacle set that fails, with `fault` still holding the reason.
    for (size_t i = 0; cut && i < obstacle_sets.size(); ++i) {
      cut = CutSceneObstacles(input, obstacle_sets[i], *set, fault);
    }
    if (!cut) return fmt::format("the navmesh of \"{}\" cannot be built: {}", input.group, fault);
    sets.push_back(std::move(*set));
  }
  const std::vector<unsigned char> bytes = EncodeNavBake(sets);
  std::ofstream out(baked, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened shows up here too: the stream is then already in a failed
  // state and write does nothing.
  if (!out) return fmt::format("{} cannot be written", baked.string());
  return std::nullopt;
}

}  // namespace engine
