// The city's baked navigation meshes: the committed file matches the scene (a stale one would be
// rebuilt at every load), and a mode's first frames build no mesh.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/navigation/Navigation.h"
#include "support/HeadlessGame.h"

namespace {

constexpr int kCityScene = 2;

bool BuiltInAFrame() {
  for (const std::string& line : engine::log::Recent()) {
    if (line.find("navmesh no scene start prepared") != std::string::npos) return true;
  }
  return false;
}

TEST(CityNavMesh, EveryModeLoadsTheBakedMeshesAndItsFirstFramesBuildNone) {
  HeadlessGame game;
  ASSERT_FALSE(game.engine().Boot().has_value());
  for (int mode : {1, 2, 4, 5, 6}) {
    game.Ok("pref-set SelectedMode int " + std::to_string(mode));
    engine::log::ClearRecent();
    game.Ok("load " + std::to_string(kCityScene));
    game.Ok("advance 0.1");
    const engine::NavPrepareReport& report = game.engine().navigationReport();
    // The city and the highway, each for its agents and for a vehicle's route.
    EXPECT_EQ(report.loaded + report.kept, 4) << "mode " << mode;
    EXPECT_EQ(report.built, 0) << "mode " << mode << ": " << report.problem
                               << " (run tools/navmesh_bake after changing the city)";
    game.Ok("advance 5");
    game.engine().navigation().EnsureBuilt(game.engine().world());
    EXPECT_TRUE(game.engine().navigation().HasNavMesh()) << "mode " << mode;
    EXPECT_FALSE(BuiltInAFrame()) << "mode " << mode;
  }
}

}  // namespace
