// The city scene's own traffic with the real bus: its "MyPlayer" sensor fills an agent car's
// stop zone, and the path operations answer on the console.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "driving/Player.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "support/HeadlessGame.h"
#include "traffic/CarPath.h"
#include "traffic/HighwayTarffic.h"

namespace {

// Boots a headless game, loads the city through console commands and checks how traffic cars react
// when the bus is teleported near or onto them. SetUp only boots the engine, so each test calls
// Load before it looks up an object. From there the console commands move the bus and advance
// time, while the tests read the cars' components directly between commands.
class CityTrafficScene : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(game_.engine().Boot().has_value()); }
  // The preferences go in before the load so that the city comes up in the requested mode, and the
  // last advance lets the scene run before a test looks at it.
  void Load(int mode) {
    game_.Ok("advance 3");
    game_.Ok("pref-set FirstLaunch int 0");
    game_.Ok("pref-set SelectedMode int " + std::to_string(mode));
    game_.Ok("load City");
    game_.Ok("advance 1");
  }
  engine::GameObject* Find(const std::string& path) {
    return game_.engine().world().FindByPath(path);
  }
  HeadlessGame game_;
};

TEST_F(CityTrafficScene, TheBusStandingInFrontOfAnAgentCarHoldsItUntilItLeaves) {
  Load(6);  // FreeDrive
  engine::GameObject* car = Find("City/Traffic/Agent Car 0");
  ASSERT_NE(car, nullptr);
  auto* agent = car->GetComponent<engine::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  game_.Ok("advance 2");
  ASSERT_FALSE(agent->isStopped);
  // The bus right in front of the car, facing the way it drives.
  const glm::vec3 at = car->transform().position() + car->transform().forward() * 10.0f;
  const glm::vec3 f = car->transform().forward();
  // atan2(x, z) measures the yaw from +z toward +x: a forward of (0, 0, 1) gives 0 degrees and (1,
  // 0, 0) gives 90.
  const float yaw = glm::degrees(std::atan2(f.x, f.z));
  game_.Ok(fmt::format("teleport Bus.instance {} 1 {} {}", at.x, at.z, yaw));
  game_.Ok("advance 0.5");
  EXPECT_TRUE(agent->isStopped);
  const glm::vec3 waiting = car->transform().position();
  game_.Ok("advance 20");
  EXPECT_TRUE(agent->isStopped);
  EXPECT_LT(glm::distance(car->transform().position(), waiting), 0.5f);
  EXPECT_TRUE(car->activeSelf()) << "it never touched the bus";
  game_.Ok("teleport Bus.instance 0 1 -250 0");
  game_.Ok("advance 0.1");
  EXPECT_FALSE(agent->isStopped);
  game_.Ok("advance 3");
  // Measured from where it waited, so the car has to be really driving again, not just have its
  // flag cleared.
  EXPECT_GT(glm::distance(car->transform().position(), waiting), 5.0f);
}

TEST_F(CityTrafficScene, ThePathOperationsAnswerOnTheConsole) {
  Load(6);
  const std::string points = game_.Ok("get CarPath.points");
  // The size counts characters of the printed answer, not points.
  EXPECT_GT(points.size(), 1000u);  // hundreds of points round a block
  game_.Ok("call CarPath.RecalculatePath");
  game_.Ok("call CarPath.ReevaluatePath");
  game_.Ok("advance 1");
  // Still exactly one sequence driving the car after two restarts.
  engine::GameObject* car = Find("City/Traffic/Car 0");
  ASSERT_NE(car, nullptr);
  auto* path = car->GetComponent<CarPath>();
  EXPECT_EQ(game_.engine().world().scheduler().RunningCount(path), 1u);
}

TEST_F(CityTrafficScene, AHighwayCarTheBusRunsIntoIsBackInTheTrafficHalfASecondLater) {
  Load(5);  // Highway
  engine::GameObject* car = Find("HighwayTrafficAI/Car 0");
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(car->activeInHierarchy());
  const glm::vec3 before = car->transform().position();
  game_.Ok("advance 1");
  ASSERT_GT(glm::distance(car->transform().position(), before), 10.0f) << "it drives";
  const glm::vec3 at = car->transform().position();
  game_.Ok(fmt::format("teleport Bus.instance {} 1 {} 0", at.x, at.z));
  // Two frames are enough for the contact to show but far short of the half second after which the
  // car comes back.
  game_.Ok("frames 2");
  engine::GameObject* explosion = Player::instance->Resolve(Player::instance->Explosion);
  ASSERT_NE(explosion, nullptr);
  EXPECT_TRUE(explosion->activeSelf());
  EXPECT_FALSE(car->activeSelf()) << "the bus's traffic rule hid it";
  const glm::vec3 hit_at = car->GetComponent<HighwayTarffic>()->Pos;
  // The bus has to be gone before the car returns, or the two could meet again on the same spot.
  game_.Ok("teleport Bus.instance 2007.5 1 300 0");  // on along the kerb lane
  game_.Ok("advance 0.5");
  EXPECT_TRUE(car->activeSelf());
  EXPECT_FALSE(explosion->activeSelf());
  game_.Ok("advance 1");
  // Driving on from where it was hit.
  EXPECT_GT(glm::distance(car->transform().position(), hit_at), 10.0f);
}

}  // namespace
