#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "NavTestWorld.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshStore.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

// A walkable box under `parent`, centred on (at.x, 0, at.y), `size` wide (x) and deep (z).
void Road(engine::World& world, engine::GameObject& parent, glm::vec2 at, glm::vec2 size) {
  engine::GameObject& road = world.CreateObject("Road");
  road.SetParent(&parent, false);
  road.transform().SetLocalPosition({at.x, 0.0f, at.y});
  road.AddComponent<engine::NavMeshSurface>().size = {size.x, 1.0f, size.y};
}

fs::path TempBake(const std::string& name) {
  return fs::temp_directory_path() / (name + "_" + std::to_string(getpid()) + ".navmesh");
}

// Two parts of a scene shown one at a time, as a city and its highway: an L of streets under
// "Streets" and a straight road under "Highway", 200 m away.
struct TwoMaps : NavTestWorld {
  engine::GameObject* streets = nullptr;
  engine::GameObject* highway = nullptr;
  fs::path file = TempBake("navbake");
  const std::vector<engine::NavMeshSettings> settings{engine::NavMeshSettings{}, Wide()};

  TwoMaps() {
    streets = &test.world.CreateObject("Streets");
    Road(*streets, {0.0f, 0.0f}, {8.0f, 40.0f});
    Road(*streets, {14.0f, 16.0f}, {20.0f, 8.0f});
    highway = &test.world.CreateObject("Highway");
    Road(*highway, {200.0f, 0.0f}, {10.0f, 60.0f});
    highway->SetActive(false);
    engine::NavMeshStore::Clear();
    engine::log::ClearRecent();
  }
  ~TwoMaps() {
    std::error_code ignored;
    fs::remove_all(file, ignored);  // a case leaves a folder there
    engine::NavMeshStore::Clear();
  }

  static engine::NavMeshSettings Wide() {
    engine::NavMeshSettings wide;
    wide.cellSize = 0.3f;
    wide.agentRadius = 1.0f;
    return wide;
  }
  void Road(engine::GameObject& parent, glm::vec2 at, glm::vec2 size) {
    ::Road(test.world, parent, at, size);
  }
  engine::NavPrepareReport Prepare() {
    return engine::PrepareSceneNavMeshes(test.world, file, settings);
  }
  void Bake() { ASSERT_FALSE(engine::BakeSceneNavMeshes(test.world, file, settings)); }
  Bytes Read() const {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const Bytes& bytes) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
};

// Picks the navigation lines out of the recent log in their order. An empty result is how the
// tests show that no mesh was built and no file was complained about.
std::vector<std::string> NavigationLines() {
  std::vector<std::string> lines;
  for (const std::string& line : engine::log::Recent()) {
    if (line.find("navigation:") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// The checksum a file of these bytes must end with.
void Reseal(Bytes& bytes) {
  // The checksum fills the last 8 bytes and covers everything before them. The input must be at
  // least 8 bytes long, or this unsigned subtraction wraps round.
  const size_t body = bytes.size() - sizeof(uint64_t);
  const uint64_t checksum = engine::Fnv1a(bytes.data(), body);
  std::memcpy(bytes.data() + body, &checksum, sizeof(checksum));
}

TEST(NavMeshBakeTest, SceneStartLoadsEveryBakedMeshAndPlayingFramesBuildNone) {
  TwoMaps w;
  w.Bake();
  // Empties the store after the bake, so the meshes counted as loaded below have to come from the
  // file.
  engine::NavMeshStore::Clear();
  const engine::NavPrepareReport report = w.Prepare();
  // Two groups of surfaces, each with both settings, shown or not.
  EXPECT_EQ(report.loaded, 4);
  EXPECT_EQ(report.built, 0);
  EXPECT_TRUE(report.problem.empty()) << report.problem;
  EXPECT_TRUE(NavigationLines().empty());
  // The shown streets, then the highway instead: each mesh comes from the store.
  for (engine::GameObject* shown : {w.streets, w.highway}) {
    // Exactly one of the two groups is active in each round, which makes EnsureBuilt switch to the
    // other group's mesh.
    w.streets->SetActive(shown == w.streets);
    w.highway->SetActive(shown == w.highway);
    w.nav.EnsureBuilt(w.test.world);
    ASSERT_TRUE(w.nav.HasNavMesh()) << shown->name();
  }
  EXPECT_TRUE(NavigationLines().empty()) << "no build after scene start";
  // The highway was shown last, so a path along it, from z = -25 to 25 on a road reaching from -30
  // to 30, must exist.
  EXPECT_FALSE(w.nav.FindPath({200.0f, 0.0f, -25.0f}, {200.0f, 0.0f, 25.0f}).empty());
  // The same scene again keeps what it has without reading the file.
  fs::remove(w.file);
  // With the file gone, four kept meshes can only be those already in the store.
  EXPECT_EQ(w.Prepare().kept, 4);
  EXPECT_TRUE(NavigationLines().empty());
}

// A kerb block across the streets, always there, is cut by the bake: the first frame after the
// scene start places its tiles without a build. A bus that stood somewhere is cut while playing,
// and the level played again (a new scene start, a new Navigation) gets that cut back too.
TEST(NavMeshBakeTest, FixedObstaclesAreCutByTheBakeAndACutIsKeptForTheNextPlay) {
  TwoMaps w;
  engine::GameObject& kerb = w.Obstacle({0.0f, 0.0f}, {4.0f, 1.0f});
  kerb.SetParent(w.streets, true);
  w.test.Frames(1);
  std::vector<engine::NavBounds> fixed;
  for (const auto* obstacle : w.test.world.ComponentsOfType<engine::NavMeshObstacle>()) {
    if (obstacle->carving()) fixed.push_back(obstacle->cutBounds());
  }
  ASSERT_EQ(fixed.size(), 1u);
  ASSERT_FALSE(engine::BakeSceneNavMeshes(w.test.world, w.file, w.settings, {fixed}));
  engine::NavMeshStore::Clear();
  ASSERT_EQ(w.Prepare().loaded, 4);

  w.nav.EnsureBuilt(w.test.world);
  EXPECT_EQ(w.nav.tileRebuilds(), 0) << "the kerb's tiles come from the bake";
  EXPECT_GT(w.nav.tileReuses(), 0);
  const auto round = w.nav.FindPath({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 6.0f});
  ASSERT_GT(round.size(), 2u) << "round an end of the kerb, not straight through";
  for (const glm::vec3& corner : round) {
    EXPECT_GT(DistanceToFootprint(corner, {0.0f, 0.0f}, {4.0f, 1.0f}), 0.1f) << "cut as baked";
  }

  w.Obstacle({15.0f, 16.0f}, {3.0f, 3.0f});  // the bus, standing
  w.test.Frames(1);
  w.nav.EnsureBuilt(w.test.world);
  const int built = w.nav.tileRebuilds();
  EXPECT_GT(built, 0) << "never cut here before";
  engine::Navigation again;  // the level played again
  again.EnsureBuilt(w.test.world);
  EXPECT_TRUE(again.HasNavMesh());
  EXPECT_EQ(again.tileRebuilds(), 0);
  EXPECT_EQ(again.tileReuses(), w.nav.tileReuses() + built);
}

// Two parking levels share a lot, each with its own parked car in the same tile, hidden until a
// scene start shows one; a kerb stands from the start. Baked one level at a time, each level
// finds its lot's cut waiting; baked as one crowd, the lot would be cut for both cars at once, a
// tile no play ever shows. The kerb shares a tile with the first car: that tile is baked with
// both, as the first level shows it.
TEST(NavMeshBakeTest, EachLevelsPropsAreBakedAsTheyStandWithTheirLevel) {
  TwoMaps w;
  const auto level = [&w](const char* name, glm::vec2 car) {
    engine::GameObject& root = w.test.world.CreateObject(name);
    root.SetParent(w.streets, true);
    w.Obstacle(car, {2.0f, 4.0f}).SetParent(&root, true);
    root.SetActive(false);
    return &root;
  };
  engine::GameObject* first = level("Level 0", {-1.5f, 10.0f});
  engine::GameObject* second = level("Level 1", {1.5f, 12.0f});
  w.Obstacle({0.0f, 0.0f}, {4.0f, 1.0f}).SetParent(w.streets, true);  // the kerb
  w.test.Frames(1);

  const auto sets =
      engine::ObstaclesBySwitch(w.test.world, [](const engine::NavMeshObstacle&) { return true; });
  ASSERT_EQ(sets.size(), 3u) << "each level's car with the kerb, and the kerb alone";
  EXPECT_EQ(sets[0].size(), 2u);
  EXPECT_EQ(sets[1].size(), 2u);
  EXPECT_EQ(sets[2].size(), 1u);
  ASSERT_FALSE(engine::BakeSceneNavMeshes(w.test.world, w.file, w.settings, sets));
  engine::NavMeshStore::Clear();
  ASSERT_EQ(w.Prepare().loaded, 4);

  for (engine::GameObject* shown : {first, second, first}) {
    first->SetActive(shown == first);
    second->SetActive(shown == second);
    w.test.Frames(1);
    engine::Navigation play;  // a scene start with this level
    play.EnsureBuilt(w.test.world);
    ASSERT_TRUE(play.HasNavMesh());
    EXPECT_EQ(play.tileRebuilds(), 0) << shown->name() << "'s lot comes from the bake";
    const auto path = play.FindPath({-1.5f, 0.0f, 5.0f}, {-1.5f, 0.0f, 16.0f});
    ASSERT_FALSE(path.empty()) << shown->name();
    const bool round_the_car = path.size() > 2;
    EXPECT_EQ(round_the_car, shown == first) << "only the first level's car stands in the way";
  }
}

// A cut tile whose place does not fit its mesh's grid is damage, however sound its bytes.
TEST(NavMeshBakeTest, ACutTileOutsideItsGridIsRefused) {
  TwoMaps w;
  engine::GameObject& kerb = w.Obstacle({0.0f, 0.0f}, {4.0f, 1.0f});
  kerb.SetParent(w.streets, true);
  w.test.Frames(1);
  const std::vector<engine::NavBounds> fixed{
      kerb.GetComponent<engine::NavMeshObstacle>()->cutBounds()};
  ASSERT_FALSE(engine::BakeSceneNavMeshes(w.test.world, w.file, w.settings, {fixed}));
  std::vector<engine::NavTileSet> sets;
  bool stale = false;
  ASSERT_FALSE(engine::DecodeNavBake(w.Read(), sets, stale));
  ASSERT_FALSE(sets[0].cuts.empty());
  const engine::NavTileSet sound = sets[0];
  struct Case {
    const char* name;
    std::function<void(engine::NavCut&, const engine::NavTileGrid&)> spoil;
    const char* fault;
  } cases[] = {
      {"past the last cell",
       [](engine::NavCut& cut, const engine::NavTileGrid& grid) {
         cut.cell = static_cast<size_t>(grid.tilesX * grid.tilesZ);
       },
       "a cut tile is out of range"},
      {"filed under another cell",
       [](engine::NavCut& cut, const engine::NavTileGrid& grid) {
         cut.cell = (cut.cell + 1) % static_cast<size_t>(grid.tilesX * grid.tilesZ);
       },
       "is filed under another cell"},
  };
  for (const Case& c : cases) {
    std::vector<engine::NavTileSet> spoiled{sound};
    c.spoil(spoiled[0].cuts[0], spoiled[0].grid);
    const auto fault = engine::DecodeNavBake(engine::EncodeNavBake(spoiled), sets, stale);
    ASSERT_TRUE(fault) << c.name;
    EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    EXPECT_FALSE(stale) << c.name;
  }
}

TEST(NavMeshBakeTest, AMissingStaleOrDamagedFileIsLoggedOnceAndBuiltAtSceneStart) {
  struct Case {
    const char* name;
    std::function<void(TwoMaps&)> spoil;
    const char* reason;
  } cases[] = {
      {"missing", [](TwoMaps& w) { fs::remove(w.file); }, "is missing"},
      {"a folder where the file belongs",
       [](TwoMaps& w) {
         fs::remove(w.file);
         fs::create_directory(w.file);
       },
       "cannot be read (it is a folder, not a file)"},
      {"surfaces moved since the bake",
       [](TwoMaps& w) {
         w.highway->transform().SetLocalPosition(w.highway->transform().localPosition() +
                                                 glm::vec3(5, 0, 0));
       },
       "is stale (the surfaces under \"Highway\""},
      {"older format",
       [](TwoMaps& w) {
         Bytes bytes = w.Read();
         bytes[8] ^= 0x7f;  // the version, just after the magic
         Reseal(bytes);
         w.Write(bytes);
       },
       "is stale (format version"},
      {"a byte flipped",
       [](TwoMaps& w) {
         Bytes bytes = w.Read();
         bytes[bytes.size() / 2] ^= 0x01;
         w.Write(bytes);
       },
       "is damaged (checksum mismatch)"},
      {"cut short",
       [](TwoMaps& w) {
         Bytes bytes = w.Read();
         bytes.resize(bytes.size() / 3);
         Reseal(bytes);
         w.Write(bytes);
       },
       "is damaged (it is cut short)"},
      {"not a bake", [](TwoMaps& w) { w.Write(Bytes(100, 'x')); },
       "is damaged (not a baked navmesh file)"},
  };
  for (const Case& c : cases) {
    TwoMaps w;
    w.Bake();
    c.spoil(w);
    engine::NavMeshStore::Clear();
    engine::log::ClearRecent();
    const engine::NavPrepareReport report = w.Prepare();
    EXPECT_EQ(report.built, 4 - report.loaded) << c.name;
    EXPECT_GT(report.built, 0) << c.name;
    const auto lines = NavigationLines();
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_NE(lines[0].find(w.file.string() + " " + c.reason), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("building its meshes behind the loading screen"), std::string::npos);
    // What was built serves the playing frames as a bake would.
    engine::log::ClearRecent();
    w.nav.EnsureBuilt(w.test.world);
    EXPECT_TRUE(w.nav.HasNavMesh()) << c.name;
    EXPECT_TRUE(NavigationLines().empty()) << c.name;
  }
}

// A trail always shown and a village square shown by each of two levels beside it, as the
// offroad scene has them: the bake holds the trail with each square, so a level's square builds
// nothing while playing. Both squares at once, which the bake does not know, is built in the
// frame that shows them and said once in the log, with the scene, the surfaces and the reason.
TEST(NavMeshBakeTest, ALevelsSquareBesideTheTrailIsBakedAndAFrameThatBuildsAMeshSaysSoOnce) {
  NavTestWorld w;
  engine::World& world = w.test.world;
  engine::GameObject& trail = world.CreateObject("Trail");
  Road(world, trail, {0.0f, 0.0f}, {8.0f, 40.0f});
  engine::GameObject& levels = world.CreateObject("Levels");
  engine::GameObject* level[2] = {};
  for (int i = 0; i < 2; ++i) {
    level[i] = &world.CreateObject("Level " + std::to_string(i + 1), &levels);
    level[i]->SetActive(false);
    engine::GameObject& square = world.CreateObject("Square", level[i]);
    Road(world, square, {10.0f, i == 0 ? -10.0f : 10.0f}, {12.0f, 8.0f});
  }
  const fs::path file = TempBake("offroad_squares");
  const std::vector<engine::NavMeshSettings> settings{engine::NavMeshSettings{}};
  ASSERT_FALSE(engine::BakeSceneNavMeshes(world, file, settings));
  engine::NavMeshStore::Clear();
  engine::log::ClearRecent();
  // The trail, all the squares, and the trail with each square.
  EXPECT_EQ(engine::PrepareSceneNavMeshes(world, file, settings).loaded, 4);
  fs::remove(file);
  for (int shown = 0; shown < 2; ++shown) {
    level[0]->SetActive(shown == 0);
    level[1]->SetActive(shown == 1);
    w.nav.MarkDirty();
    w.nav.EnsureBuilt(world);
    const glm::vec3 on_square{12.0f, 0.0f, shown == 0 ? -10.0f : 10.0f};
    EXPECT_FALSE(w.nav.FindPath({0.0f, 0.0f, 18.0f * (shown == 0 ? 1 : -1)}, on_square).empty())
        << "level " << shown + 1;
  }
  EXPECT_TRUE(NavigationLines().empty()) << NavigationLines().front();

  for (int again = 0; again < 2; ++again) {
    level[0]->SetActive(true);
    level[1]->SetActive(true);
    w.nav.MarkDirty();
    w.nav.EnsureBuilt(world);
    ASSERT_TRUE(w.nav.HasNavMesh());
    level[1]->SetActive(false);
    w.nav.MarkDirty();
    w.nav.EnsureBuilt(world);
  }
  const auto lines = NavigationLines();
  ASSERT_EQ(lines.size(), 1u) << "once";
  for (const char* part : {"playing frame of scene \"offroad_squares_", "built a whole navmesh",
                           "Trail/Road", "Levels/Level 1/Square/Road", "Levels/Level 2/Square/Road",
                           "no mesh its scene start prepared has these surfaces"}) {
    EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
  }
}

TEST(NavMeshBakeTest, ASceneWithoutSurfacesReadsNoFile) {
  NavTestWorld w;
  engine::log::ClearRecent();
  // The path does not exist, yet nothing is logged about it: with no surfaces there is no mesh to
  // look for.
  const auto report = engine::PrepareSceneNavMeshes(w.test.world, "no/such/file.navmesh",
                                                    {engine::NavMeshSettings{}});
  EXPECT_EQ(report.loaded + report.built + report.kept, 0);
  EXPECT_TRUE(NavigationLines().empty());
}

}  // namespace
