/*
 * Checks that lightning lifts the sky's light level in a storm but not in other weather, and that
 * the level falls back afterwards. StormSky puts both components on one object, and the tests
 * advance its world and read strikes and lightLevel.
 */
#include <gtest/gtest.h>

#include "../TestWorld.h"
#include "platform/render/Lightning.h"
#include "platform/render/SkySettings.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {

struct StormSky {
  TestWorld t;
  SkySettings* sky = nullptr;
  Lightning* lightning = nullptr;

  explicit StormSky(const std::string& weather) {
    GameObject& object = t.world.CreateObject("Sky");
    sky = &object.AddComponent<SkySettings>();
    sky->SetWeather(weather);
    lightning = &object.AddComponent<Lightning>();
    // Equal bounds take the chance out of the pause, so strikes can be expected at known times.
    lightning->minPause = lightning->maxPause = 2.0f;
  }
};

TEST(LightningTest, StormFlashesAndFallsBackToItsOwnLight) {
  StormSky storm("storm");
  const float calm = storm.sky->lightLevel;
  storm.t.Seconds(1.9);
  EXPECT_EQ(storm.lightning->strikes, 0);
  EXPECT_FLOAT_EQ(storm.sky->lightLevel, calm);
  storm.t.Seconds(0.15);  // inside the first flash
  EXPECT_EQ(storm.lightning->strikes, 1);
  EXPECT_FLOAT_EQ(storm.sky->lightLevel, storm.lightning->brightness);
  storm.t.Seconds(0.4);  // both flashes over
  EXPECT_FLOAT_EQ(storm.sky->lightLevel, calm);
  // This brings the total to 4.45 seconds: time for a second strike, too soon for a third.
  storm.t.Seconds(2.0);
  EXPECT_EQ(storm.lightning->strikes, 2);
}

TEST(LightningTest, OtherWeatherStaysDark) {
  for (const char* weather : {"day", "rain", "night"}) {
    SCOPED_TRACE(weather);
    StormSky sky(weather);
    const float level = sky.sky->lightLevel;
    sky.t.Seconds(10);
    EXPECT_EQ(sky.lightning->strikes, 0);
    EXPECT_FLOAT_EQ(sky.sky->lightLevel, level);
  }
}

}  // namespace
}  // namespace engine
