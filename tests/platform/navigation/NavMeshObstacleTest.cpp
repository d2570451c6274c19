#include <gtest/gtest.h>

#include <vector>

#include "NavTestWorld.h"

namespace {

float Length(const std::vector<glm::vec3>& path) {
  float length = 0.0f;
  for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  return length;
}

// A 40 m square with a wall across the middle, 5 m gaps at both ends: from west to east is a
// detour round an end while the wall is cut, 12 m straight across when it is not.
struct WallAcross : ::testing::Test {
  static constexpr float kRound = 30.0f, kStraight = 12.0f;
  NavTestWorld w;
  engine::GameObject* wall = nullptr;
  engine::NavMeshObstacle* cut = nullptr;

  void SetUp() override {
    w.Ground(40.0f, 40.0f);
    wall = &w.Obstacle({0.0f, 0.0f}, {2.0f, 30.0f});
    cut = wall->GetComponent<engine::NavMeshObstacle>();
    Frame();
  }
  void Frame(int count = 1) {
    w.test.Frames(count);
    w.nav.EnsureBuilt(w.test.world);  // no agent here asks for the mesh
  }
  float Crossing() { return Length(w.nav.FindPath({-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f})); }
  // Slides the wall `metres` along x over `frames` frames.
  void Slide(float metres, int frames) {
    for (int i = 0; i < frames; ++i) {
      wall->transform().SetLocalPosition(wall->transform().localPosition() +
                                         glm::vec3(metres / static_cast<float>(frames), 0, 0));
      Frame();
    }
  }
};

TEST_F(WallAcross, CutsWhereItStandsFromTheFirstFrame) {
  EXPECT_GT(Crossing(), kRound) << "round an end of the wall";
  EXPECT_TRUE(cut->carving());
}

TEST_F(WallAcross, AlwaysCarvingRecutsTheTilesItLeftAndEnteredOnTheSameMesh) {
  cut->carveOnlyStationary = false;
  const uint64_t generation = w.nav.generation();
  const int rebuilt = w.nav.tileRebuilds();

  wall->transform().SetLocalPosition({16.0f, 0.0f, 0.0f});  // pushed aside
  Frame();
  EXPECT_NEAR(Crossing(), kStraight, 0.2f) << "straight across now";
  EXPECT_EQ(w.nav.generation(), generation) << "the same mesh, its crowd kept";
  EXPECT_GT(w.nav.tileRebuilds(), rebuilt);

  // A nudge within the threshold leaves the tiles alone.
  const int moved = w.nav.tileRebuilds();
  wall->transform().SetLocalPosition(wall->transform().localPosition() + glm::vec3(0.05f, 0, 0));
  Frame();
  EXPECT_EQ(w.nav.tileRebuilds(), moved);
}

// A driving obstacle gives its tiles back while it moves, however slowly it creeps past the
// threshold, and cuts them again only once it has stood still for its time.
TEST_F(WallAcross, OnTheMoveItCutsNothingUntilItHasStoodStill) {
  const int rebuilt = w.nav.tileRebuilds();
  Slide(3.0f, 60);  // 5 cm a frame: under the threshold each frame, over it every third
  EXPECT_FALSE(cut->carving());
  EXPECT_NEAR(Crossing(), kStraight, 0.2f) << "nothing cut while it slides";
  EXPECT_EQ(w.nav.tileRebuilds(), rebuilt) << "giving tiles back builds none";

  Frame(static_cast<int>(cut->timeToStationary * 60.0f) - 2);
  EXPECT_FALSE(cut->carving()) << "not yet still for long enough";
  Frame(2);
  EXPECT_TRUE(cut->carving());
  EXPECT_GT(Crossing(), kRound) << "cut again, 3 m further east";
  EXPECT_GT(w.nav.tileRebuilds(), rebuilt);
}

TEST_F(WallAcross, DisabledItCutsNothingAndEnabledAgainItCutsAtOnce) {
  cut->SetEnabled(false);
  Frame();
  EXPECT_NEAR(Crossing(), kStraight, 0.2f);
  cut->SetEnabled(true);
  Frame();
  EXPECT_GT(Crossing(), kRound);
}

// Back where it was cut before, the wall's tiles come from that cut; a new place is built.
TEST_F(WallAcross, StandingAgainWhereItWasCutReusesThatCut) {
  const int built = w.nav.tileRebuilds();
  cut->carveOnlyStationary = false;
  const glm::vec3 home = wall->transform().localPosition();
  wall->transform().SetLocalPosition({16.0f, 0.0f, 0.0f});
  Frame();
  const int aside = w.nav.tileRebuilds();
  EXPECT_GT(aside, built);
  wall->transform().SetLocalPosition(home);
  Frame();
  EXPECT_GT(Crossing(), kRound) << "cut again at home";
  EXPECT_EQ(w.nav.tileRebuilds(), aside) << "from the first cut, not a new build";
  EXPECT_GT(w.nav.tileReuses(), 0);
  wall->transform().SetLocalPosition({-16.0f, 0.0f, 0.0f});
  Frame();
  EXPECT_GT(w.nav.tileRebuilds(), aside) << "a place never cut is built";
}

}  // namespace
