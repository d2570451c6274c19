#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "driving/CityFixture.h"
#include "driving/guide/GoalGuide.h"
#include "driving/guide/RacePosition.h"

namespace {

struct BearingCase {
  glm::vec3 goal;  // from a bus at the origin facing +Z (its right is +X)
  std::string line;
};

// The arrow is the goal's side of the bus, whichever way the bus faces, and the distance is on
// the ground (a goal up a ramp is no farther away).
TEST(GoalGuideReading, ArrowsAndDistancesAroundTheBus) {
  const std::vector<BearingCase> cases = {
      {{0, 0, 87}, "↑ 87 m"},     {{30, 0, 30}, "↗ 42 m"},  {{40, 0, 0}, "→ 40 m"},
      {{12, 0, -12}, "↘ 17 m"},   {{0, 0, -5}, "↓ 5 m"},    {{-9, 0, -9}, "↙ 13 m"},
      {{-25, 0, 2}, "← 25 m"},    {{-3, 9, 3}, "↖ 4 m"},    {{8, 0, 22}, "↑ 23 m"},
      {{0, 0, 1200}, "↑ 1.2 km"}, {{0, 0, 999}, "↑ 999 m"}, {{0, 0, 0}, "↑ 0 m"},
  };
  for (const BearingCase& c : cases) {
    EXPECT_EQ(GuideLine(ReadGuide({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, c.goal)), c.line) << c.line;
  }
  // The bus turned to face +X: a goal to the world's +X is ahead, one to +Z is on its left.
  const glm::vec3 at{100, 0, 50}, forward{1, 0, 0}, right{0, 0, -1};
  EXPECT_EQ(GuideLine(ReadGuide(at, forward, right, {160, 0, 50})), "↑ 60 m");
  EXPECT_EQ(GuideLine(ReadGuide(at, forward, right, {100, 0, 80})), "← 30 m");
}

struct StandingCase {
  float player;
  std::vector<float> rivals;
  std::string line;
};

TEST(RaceStandingLine, PlaceAndGapToTheNearestRival) {
  const std::vector<StandingCase> cases = {
      {300, {335.4f}, "1st  +35 m"},
      {300, {288}, "2nd  −12 m"},
      {300, {300}, "1st  +0 m"},  // level: nobody is ahead yet
      {300, {100, 310, 900}, "2nd  +10 m"},
      {500, {100, 200, 300}, "4th  −200 m"},
  };
  for (const StandingCase& c : cases) {
    EXPECT_EQ(StandingLine(StandingOf(c.player, c.rivals)), c.line) << c.line;
  }
}

// The guide as a player reads it on a Career level: to the first stop from the start, then, once
// the passengers are on, to the gas station.
class CityGuide : public CityScene {
 protected:
  static constexpr const char* kBox = "Canvas/TopUI/GoalGuide/Box";
  static constexpr const char* kLabel = "Canvas/TopUI/GoalGuide/Box/Label";
  static constexpr const char* kRace = "Canvas/TopUI/RacePosition/Box";
  static constexpr double kCountDown = 7.0;  // "3...", "2...", "1!!!" 2 s each, "GO!" 1 s

  std::string Line(const std::string& path = kLabel) {
    engine::GameObject* label = Find(path);
    return label ? label->GetComponent<engine::Text>()->text : "(no label)";
  }
  // What the guide should read for a goal: the ground distance from the bus.
  int MetresTo(const std::string& path) {
    const glm::vec3 bus = manager().SpawnedBus()->transform().position();
    const glm::vec3 goal = Find(path)->transform().position();
    return static_cast<int>(glm::length(glm::vec2(goal.x - bus.x, goal.z - bus.z)) + 0.5f);
  }
  void ExpectPointsAt(const std::string& path) {
    game_.Ok("frames 1");
    ASSERT_TRUE(Active(kBox));
    const std::string line = Line();
    const int shown = std::stoi(line.substr(line.find(' ') + 1));
    EXPECT_NEAR(shown, MetresTo(path), 1) << line << " for " << path;
  }
};

TEST_F(CityGuide, CareerPointsAtEachStopInTurn) {
  Load(1, 0);
  StartDriving();
  const std::string root = "PickDropLevels/Level 0/";
  ExpectPointsAt(root + "Board Passengers Trigger");
  EXPECT_EQ(Line().substr(0, 3), "↑") << Line() << ": the first stop lies up the road";
  EXPECT_FALSE(Active(kRace)) << "no race, no standing";
  DriveTo(root + "Board Passengers Trigger");
  AwaitStop();
  ExpectPointsAt(root + "Board Passengers Trigger 2");
}

// A player who sits at the start watches the opponent pull away: second, and the gap grows.
TEST_F(CityGuide, RaceShowsThePlaceAndTheGapAndTheFinish) {
  Load(4, 0);
  StartDriving(kCountDown);
  ExpectPointsAt("MultiplayerMode/Finish");
  ASSERT_TRUE(Active(kRace));
  const auto gap = [&] {
    const std::string line = Line(std::string(kRace) + "/Label");
    EXPECT_EQ(line.rfind("2nd  −", 0), 0u) << line;
    return std::stoi(line.substr(line.find("−") + std::string("−").size()));
  };
  game_.Ok("advance 3");
  const int early = gap();
  game_.Ok("advance 3");
  EXPECT_GT(gap(), early + 10) << "the opponent drives on";
}

}  // namespace
