// The fun scene's controller through the console and the real scene: the chosen bus, the control
// scheme, the interior view, the brake, the signs, pause and the ways out.
#include <glm/gtc/quaternion.hpp>

#include "funmode/BreakSystem.h"
#include "funmode/FunFixture.h"
#include "funmode/PlayerFunMode.h"
#include "menu/UIManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/vehicle/VehicleKit.h"

// Opening leaves the controls in place but transparent and deaf to touches. The start button then
// works in two steps, the wheel first and the controls with the dashboard later, and the waits
// below fall on either side of the first step.
TEST_F(FunScene, OpensWithTheBusShownTheControlsHiddenAndTheWheelHeldBack) {
  Load();
  EXPECT_EQ(manager().CurrentBus, 0);
  EXPECT_TRUE(Active("Busses/Bus 0"));
  for (int i = 1; i < 7; ++i) EXPECT_FALSE(Active("Busses/Bus " + std::to_string(i))) << i;
  auto* group = Find("Canvas/ControlPanel")->GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_FALSE(Shown(manager().DashBoard));
  EXPECT_FALSE(Bus()->canControl);
  EXPECT_EQ(game_.engine().clock().timeScale(), 1.0);
  game_.Run("ads finish");  // a full-screen ad on screen is watched first
  game_.Ok("press FunSceneManager.StartBtn");
  // 0.45 s is just short of the wheel's handover at 0.5 s and the next 0.1 s passes it; 1.3 s more
  // makes 1.85 s, past the controls' arrival at 1.8 s.
  game_.Ok("advance 0.45");
  EXPECT_FALSE(Bus()->canControl);
  game_.Ok("advance 0.1");
  EXPECT_TRUE(Bus()->canControl);
  EXPECT_FALSE(Shown(manager().DashBoard));
  game_.Ok("advance 1.3");
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_TRUE(Shown(manager().DashBoard));
}

TEST_F(FunScene, AnAbsentControlsKeySelectsButtonsAndTheFirstHover) {
  Load();
  // The frames sit in the pause panel: lit means shown within it.
  auto Lit = [this](int scheme) { return world().Resolve(manager().Hover[scheme])->activeSelf(); };
  EXPECT_EQ(game_.Ok("pref Controls"), "ok absent");
  engine::VehicleKit* kit = world().services().vehicles;
  EXPECT_EQ(kit->mobileInput, engine::MobileInput::TouchButtons);
  // Hover is indexed by scheme: 0 for the buttons, 1 for the steering wheel, 2 for tilt. An absent
  // key counts as 0 but isn't written back, as the check above shows.
  EXPECT_TRUE(Lit(0));
  EXPECT_FALSE(Lit(1));
  EXPECT_FALSE(Lit(2));
  game_.Ok("call FunSceneManager.Tilt");
  EXPECT_EQ(game_.Ok("pref Controls"), "ok absent") << "no tilt sensor: tilt is refused";
  EXPECT_EQ(kit->mobileInput, engine::MobileInput::TouchButtons);
  game_.Ok("tilt 0");  // a phone with its tilt sensor
  game_.Ok("call FunSceneManager.Tilt");
  EXPECT_EQ(game_.Ok("pref Controls"), "ok 2");
  EXPECT_EQ(kit->mobileInput, engine::MobileInput::Gyro);
  EXPECT_TRUE(Lit(2));
  EXPECT_FALSE(Lit(0));
  game_.Ok("call FunSceneManager.Steering");
  EXPECT_EQ(kit->mobileInput, engine::MobileInput::SteeringWheel);
  EXPECT_TRUE(Lit(1));
}

TEST_F(FunScene, InteriorViewRestoresTheFarClipOfTheDevicesMemory) {
  // 2048 sits in the lower tier with 1500, so the change to the longer view comes somewhere above
  // it.
  for (const auto& [memory, far] : {std::pair{1500, 170.0f}, {2048, 170.0f}, {3000, 250.0f}}) {
    SCOPED_TRACE(memory);
    // Set before the scene loads, because the far clip is checked straight after loading, before
    // any view is switched.
    game_.Ok("device memory " + std::to_string(memory));
    Load();
    engine::VehicleKit* kit = world().services().vehicles;
    EXPECT_FLOAT_EQ(kit->camera.farClip, far);
    game_.Ok("call FunSceneManager.InteriorOnOff");
    EXPECT_TRUE(Active("Busses/Bus 0/Interior"));
    EXPECT_FLOAT_EQ(kit->camera.farClip, 0.0f);
    EXPECT_FALSE(Shown(manager().DashBoard));
    game_.Ok("call FunSceneManager.InteriorOnOff");
    EXPECT_FALSE(Active("Busses/Bus 0/Interior"));
    EXPECT_FLOAT_EQ(kit->camera.farClip, far);
    // The start button was never pressed in this test, so it is the switch back from the interior
    // that shows the dashboard.
    EXPECT_TRUE(Shown(manager().DashBoard));
  }
}

TEST_F(FunScene, HeadlightsFlipOnEachPress) {
  Load();
  // Read from the scene instead of assumed, so the test holds whether the lights are authored on
  // or off.
  const bool lit = Active("Busses/Bus 0/Head Lights");
  game_.Ok("call FunSceneManager.HeadLight");
  EXPECT_NE(Active("Busses/Bus 0/Head Lights"), lit);
  game_.Ok("call FunSceneManager.HeadLight");
  EXPECT_EQ(Active("Busses/Bus 0/Head Lights"), lit);
}

TEST_F(FunScene, TheBrakeRestoresTheAuthoredDragAfterSeveralPresses) {
  Load();
  const float authored = Body()->drag;
  // Repeated presses without a release catch a brake that saves the current drag each time: the
  // second press would save 0.8, and the release would then restore 0.8 instead of the authored
  // value.
  for (int press = 0; press < 3; ++press) {
    game_.Ok("call BreakSystem.BreakOn");
    EXPECT_FLOAT_EQ(Body()->drag, 0.8f);
  }
  game_.Ok("call BreakSystem.BreakOff");
  EXPECT_FLOAT_EQ(Body()->drag, authored);
  game_.Ok("call BreakSystem.BreakOn");
  game_.Ok("call BreakSystem.BreakOff");
  // A second release with no press before it must leave the drag alone.
  game_.Ok("call BreakSystem.BreakOff");
  EXPECT_FLOAT_EQ(Body()->drag, authored);
}

TEST_F(FunScene, ATrialVisitDrivesTheTrialBusAndRetryDrivesTheOwnedOne) {
  game_.Ok("pref-set SelectedBus int 2");
  game_.Ok("pref-set SelectedBusTry int 4");
  // The flag is static and outlives a scene, so it is set before loading; with it on, the trial
  // bus 4 wins over the owned bus 2.
  UIManager::IsOnce = true;
  Load();
  EXPECT_EQ(manager().CurrentBus, 4);
  EXPECT_TRUE(Active("Busses/Bus 4"));
  game_.Ok("call FunSceneManager.Retry");
  // Retry has to clear the flag before the scene loads again, or the new visit would pick the
  // trial bus once more.
  EXPECT_FALSE(UIManager::IsOnce);
  // 2.9 s is still under the loading cover and 0.2 s more passes the reload at about 3 s. The
  // scene is called Fun before and after, so the change from bus 4 to bus 2 is what shows that it
  // was loaded afresh.
  game_.Ok("advance 2.9");
  EXPECT_EQ(game_.Ok("scene"), "ok 4 Fun");
  EXPECT_TRUE(Shown(manager().LoadingPanel));
  game_.Ok("advance 0.2");
  game_.Ok("frames 2");
  ASSERT_NE(FunSceneManager::instance, nullptr);
  EXPECT_EQ(manager().CurrentBus, 2);
  EXPECT_TRUE(Active("Busses/Bus 2"));
  EXPECT_FALSE(Active("Busses/Bus 4"));
}

TEST_F(FunScene, HomeLoadsTheMenuAfterTheLoadingCover) {
  Load();
  game_.Ok("call FunSceneManager.Home");
  game_.Ok("advance 3.1");
  game_.Ok("frames 2");
  EXPECT_EQ(game_.Ok("scene"), "ok 1 UI");
}

TEST_F(FunScene, LogsFunmodeAtStartAndTheLevelEventAtEachFinish) {
  Load();
  StartDriving();
  EXPECT_NE(game_.Ok("events").find("funmode"), std::string::npos);
  // "funmode" is also the beginning of "funmode_lvlnum", so the check above would be met by a
  // level event too; this one rules that out.
  EXPECT_EQ(game_.Ok("events").find("funmode_lvlnum"), std::string::npos);
  // The log keeps earlier events, so the count must equal the number of finishes so far: 1, then
  // 2. A missed event or one logged twice fails either round.
  for (int finish = 1; finish <= 2; ++finish) {
    StartLevel("st1");
    TouchAt("Levels/Stunt 1/Target", 1.2f);
    // Outlasts the finish sequence, so the second round can start the level again.
    game_.Ok("advance 8.2");
    const std::string events = game_.Ok("events");
    int count = 0;
    for (size_t at = events.find("funmode_lvlnum"); at != std::string::npos;
         at = events.find("funmode_lvlnum", at + 1)) {
      ++count;
    }
    EXPECT_EQ(count, finish);
  }
}

// The pause sequence runs in real time while the game stands still.
TEST_F(FunScene, PauseKeepsTimeStoppedWhileTheRealTimeSequenceRuns) {
  Load();
  StartDriving();
  game_.Run("ads finish");  // a full-screen ad on screen is watched first
  game_.Ok("press FunSceneManager.Pause");
  EXPECT_EQ(game_.engine().clock().timeScale(), 0.0);
  EXPECT_TRUE(Shown(manager().PausePanel));
  EXPECT_TRUE(Shown(manager().LoadingPanel));
  // Game time is noted here and compared after about 4 s of the sequence; a sequence waiting on
  // game time would never end while the time scale is 0.
  const double game_time = Now();
  game_.PlayClosingAds(2.9);  // with the pause's interstitial
  EXPECT_TRUE(Shown(manager().LoadingPanel));
  // 2.9 s and 1.2 s make 4.1 s: the cover is still up after the first wait and gone after the
  // second, leaving the pause panel.
  game_.PlayClosingAds(1.2);
  EXPECT_FALSE(Shown(manager().LoadingPanel));
  EXPECT_TRUE(Shown(manager().PausePanel));
  // The end of the sequence must not restart the game; time runs again at Resume.
  EXPECT_EQ(game_.engine().clock().timeScale(), 0.0);
  EXPECT_NEAR(Now(), game_time, 1e-9);
  game_.Ok("call FunSceneManager.Resume");
  EXPECT_EQ(game_.engine().clock().timeScale(), 1.0);
  EXPECT_FALSE(Shown(manager().PausePanel));
}

// Driven at the playground's edge, on each side, the bus stops against it instead of falling off.
TEST_F(FunScene, TheBusCannotDriveOffThePlaygroundsEdge) {
  Load();
  StartDriving();
  // The edges lie at 220 to the east and west, -220 to the south and 260 to the north, so the
  // ground is not centred on z. The limits checked below allow 1 m beyond each edge.
  const struct {
    const char* side;
    float x, z, yaw;  // a start 30 m inside the edge, facing it
  } cases[] = {{"east", 190, 20, 90},
               {"west", -190, 20, -90},
               {"north", 0, 230, 0},
               {"south", 0, -190, 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    game_.Ok(fmt::format("teleport FunSceneManager.busPlayer {} 1 {} {}", c.x, c.z, c.yaw));
    game_.Ok("key accelerate down");
    game_.Ok("advance 12");
    game_.Ok("key accelerate up");
    const glm::vec3 at = manager().ChosenBus()->transform().position();
    // The bus is put down at height 1, so a height below -1 means it has left the ground.
    EXPECT_GT(at.y, -1.0f) << "on the ground, not falling";
    EXPECT_LT(std::abs(at.x), 221.0f);
    EXPECT_GT(at.z, -221.0f);
    EXPECT_LT(at.z, 261.0f);
  }
}

TEST_F(FunScene, SignsTurnTheirBackToTheBus) {
  Load();
  engine::GameObject* sign = Find("Sign 0");
  ASSERT_NE(sign, nullptr);
  // Offsets of the bus from the sign. With the bus at (30, 0) the sign must face (-1, 0, 0); at
  // (-20, -20) it must face about (0.71, 0, 0.71).
  for (const auto& [dx, dz] : {std::pair{0.0f, 30.0f}, {30.0f, 0.0f}, {-20.0f, -20.0f}}) {
    const glm::vec3 at = sign->transform().position();
    game_.Ok(fmt::format("teleport FunSceneManager.busPlayer {} 1 {}", at.x + dx, at.z + dz));
    game_.Ok("frames 2");
    const glm::vec3 facing = sign->transform().rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 away = glm::normalize(glm::vec3(-dx, 0, -dz));
    // Both are unit vectors, so their dot product reaches 1 only when they point the same way; a
    // sign facing the bus would give -1.
    EXPECT_NEAR(glm::dot(facing, away), 1.0f, 1e-3) << dx << " " << dz;
    // The sign turns about the vertical alone and never tilts toward or away from the bus.
    EXPECT_NEAR(facing.y, 0.0f, 1e-5);
  }
}
