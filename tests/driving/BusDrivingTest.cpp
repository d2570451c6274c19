/*
 * Tests stopping, starting and collision screams on the bus that BusFixture builds. Most collision
 * tests call OnCollisionEnter directly to control the count; the last one drives into a wall so
 * that physics makes the call.
 */
#include <algorithm>
#include <glm/geometric.hpp>
#include <set>
#include <string>

#include "BusFixture.h"
#include "core/GameMode.h"
#include "core/PrefKeys.h"

namespace {

class BusDriving : public BusFixture {
 protected:
  void SetUp() override {
    BusFixture::SetUp();
    Seconds(0.5);  // settle on the wheels
  }

  float Speed() const { return glm::length(body->velocity()); }
};

TEST_F(BusDriving, StopBusStopsAMovingBusInOneFrameAndLeavesTheEngineRunning) {
  body->SetVelocity({0, 0, 15});
  Frames(1);
  // Proves the bus was still rolling, so the low speed below is StopBus's doing.
  ASSERT_GT(Speed(), 13.0f);
  busBehaviour->StopBus();
  Frames(1);
  EXPECT_LT(Speed(), 0.2f);
  EXPECT_FALSE(vehicle->canControl);
  EXPECT_TRUE(vehicle->engineRunning);

  busBehaviour->StartBus();
  EXPECT_TRUE(vehicle->canControl);
  EXPECT_TRUE(vehicle->engineRunning);
}

TEST_F(BusDriving, StartBusLeavesAStoppedEngineOff) {
  busBehaviour->StopBus();
  vehicle->KillEngine();
  busBehaviour->StartBus();
  EXPECT_TRUE(vehicle->canControl);
  EXPECT_FALSE(vehicle->engineRunning);
}

TEST_F(BusDriving, EveryFifthCollisionScreams) {
  engine::GameObject& wall = Thing("Wall", "Untagged");
  const auto& clips = manager->passengerAudioClips;
  for (int collision = 1; collision <= 10; ++collision) {
    busBehaviour->OnCollisionEnter(wall);
    const bool screams = collision % 5 == 0;
    EXPECT_EQ(scream->isPlaying(), screams) << "collision " << collision;
    // `hit` runs 1, 2, 3, 4 and falls to 0 on the fifth collision, then starts over.
    EXPECT_EQ(busBehaviour->hit, collision % 5) << "collision " << collision;
    if (screams) {
      EXPECT_NE(std::find(clips.begin(), clips.end(), scream->clip), clips.end()) << scream->clip;
      // Without this the scream could still be playing at collision 6, where silence is expected.
      scream->Stop();
    }
  }
}

TEST_F(BusDriving, ScreamsPickAmongThePassengerClips) {
  engine::GameObject& wall = Thing("Wall", "Untagged");
  std::set<std::string> heard;
  // 150 collisions give 30 screams; if the three clips are equally likely, one stays unheard in
  // about 0.002 % of runs.
  for (int collision = 0; collision < 5 * 30; ++collision) {
    busBehaviour->OnCollisionEnter(wall);
    if (busBehaviour->hit == 0) heard.insert(scream->clip);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"scream1", "scream2", "scream3"}));
}

TEST_F(BusDriving, OffroadModesLeaveTheCityScreamSilent) {
  prefs::Write(prefs(), prefs::SelectedMode, static_cast<int>(GameMode::Offroad));
  engine::GameObject& wall = Thing("Wall", "Untagged");
  for (int collision = 0; collision < 5; ++collision) busBehaviour->OnCollisionEnter(wall);
  EXPECT_FALSE(scream->isPlaying());
  // The count still wraps; only the sound is left out.
  EXPECT_EQ(busBehaviour->hit, 0);
}

TEST_F(BusDriving, CrashIntoAWallCountsOneHit) {
  // The wall's near face is at z = 11.5 and the bus's front at 6, so at 8 units a second they meet
  // after about 0.7 s. The rest of the 1.5 s shows that staying in contact adds no second hit.
  Slab("Wall", {0, 1.5f, 12}, {10, 3, 1});
  body->SetVelocity({0, 0, 8});
  Seconds(1.5);
  EXPECT_EQ(busBehaviour->hit, 1);
}

}  // namespace
