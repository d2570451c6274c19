// The driving HUD of the city: pause and resume, home and replay, the radio, the interior view,
// the input choice, respawn and checkpoints, coins, the watch-video pop-up and ambient turns.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "CityFixture.h"
#include "core/GameMode.h"
#include "driving/Bus.h"
#include "driving/GameplaySoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/vehicle/Dashboard.h"
#include "platform/vehicle/TouchDrivingButton.h"
#include "platform/vehicle/VehicleKit.h"

namespace {

constexpr int kCareer = static_cast<int>(GameMode::Career);
const std::string kLevel0 = "PickDropLevels/Level 0";
const std::string kLevel3 = "PickDropLevels/Level 3";  // coins and checkpoints on its way

// The later test groups in this file build on this fixture too, so a change here reaches the
// sound, steering and dashboard tests.
class CityHud : public CityScene {
 protected:
  // Null when no sound controller exists; the radio test dereferences the result, so it needs the
  // city loaded first.
  engine::AudioSource* Radio() {
    GameplaySoundController* sounds = GameplaySoundController::instance;
    return sounds ? sounds->Resolve(sounds->bgMusic) : nullptr;
  }
  glm::vec3 BusAt() { return Bus()->transform().position(); }
  // Distance over the ground, with height left out so that a bus settling on its wheels doesn't
  // count: (3, 0, 4) and (0, 9, 0) are 5 apart.
  static float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  }
};

TEST_F(CityHud, PauseShowsItsMenuAfterHalfASecondAndKeepsTheClockRunning) {
  Load(kCareer, 0);
  StartDriving();
  game_.Ok("press GameplayManager.PauseButton");
  EXPECT_TRUE(Shown(manager().loadingScreen));
  // The two waits bracket the half second: at 0.45 s the menu must be hidden, at 0.55 s shown.
  game_.Ok("advance 0.45");
  EXPECT_FALSE(Shown(manager().pauseMenu));
  game_.Ok("advance 0.1");
  EXPECT_TRUE(Shown(manager().pauseMenu));
  EXPECT_FALSE(Shown(manager().topUI));
  EXPECT_FALSE(Bus()->canControl);
  // The pause takes the controls away but leaves game time running, which the waits that follow
  // depend on.
  EXPECT_EQ(game_.engine().clock().timeScale(), 1.0);
  // Brings the time since the press to 4.35 s, past the interstitial due at about 3.5 s, so that
  // Resume is pressed with the ad out of the way.
  game_.PlayClosingAds(3.8);  // the interstitial 3 s after the menu
  game_.Ok("press GameplayManager.ResumeButton");
  game_.Ok("advance 0.45");
  EXPECT_FALSE(Bus()->canControl);
  game_.Ok("advance 0.1");
  EXPECT_TRUE(Bus()->canControl);
  EXPECT_FALSE(Shown(manager().pauseMenu));
  EXPECT_TRUE(Shown(manager().topUI));
}

// A resume pressed before the pause sequence is over ends it: the loading cover goes as the
// player gets the bus back, and nothing of the pause comes back over the road later.
TEST_F(CityHud, ResumeClearsTheLoadingCoverAtOnceAndEndsThePause) {
  Load(kCareer, 0);
  StartDriving();
  game_.Ok("press GameplayManager.PauseButton");
  // Between the menu at 0.5 s and the interstitial at about 3.5 s, so the rest of the pause
  // sequence is still pending when the resume comes.
  game_.Ok("advance 0.6");
  ASSERT_TRUE(Shown(manager().pauseMenu));
  manager().ResumeButton();  // resumed early, as a controls choice or the pause key does
  game_.Ok("advance 0.9");
  EXPECT_TRUE(Bus()->canControl);
  EXPECT_FALSE(Shown(manager().loadingScreen)) << "the cover is gone with the pause menu";
  // Now 5.5 s after the pause press, well beyond the moment the interstitial would have come had
  // the sequence lived on.
  game_.Ok("advance 4");
  EXPECT_FALSE(Shown(manager().loadingScreen));
  EXPECT_FALSE(Shown(manager().pauseMenu));
  EXPECT_EQ(game_.Run("ads state").rfind("ok none", 0), 0u) << "no pause interstitial later";
}

TEST_F(CityHud, AFingerOnTheGasPedalDrivesTheBusAndTheHornSoundsWhileHeld) {
  Load(kCareer, 0);
  StartDriving();
  // The position is in fractions of the screen and fixed by hand, so moving the pedal in the
  // layout means changing it here.
  game_.Ok("finger down 0.914 0.819");  // the gas pedal, bottom right
  game_.Ok("advance 3");
  EXPECT_GT(Bus()->speed, 5.0f);
  game_.Ok("finger up");
  GameplaySoundController* sounds = GameplaySoundController::instance;
  engine::AudioSource* horn = sounds->Resolve(sounds->horn);
  engine::GameObject* button = Find("Canvas/TopUI/Horn");
  ASSERT_NE(button, nullptr);
  // The button is held directly rather than through a finger, and an empty result is what both
  // Down and Up must return. The frame after each lets the hold reach the sound.
  ASSERT_TRUE(button->GetComponent<engine::Button>()->Down() == std::nullopt);
  game_.Ok("frames 1");
  EXPECT_TRUE(horn->isPlaying());
  ASSERT_TRUE(button->GetComponent<engine::Button>()->Up() == std::nullopt);
  game_.Ok("frames 1");
  EXPECT_FALSE(horn->isPlaying());
}

// The on-screen handbrake, as the keyboard's Space: held while a finger is on it.
TEST_F(CityHud, TheHandbrakeButtonHoldsTheHandbrakeWhileAFingerIsOnIt) {
  Load(kCareer, 0);
  StartDriving();
  const glm::vec2 screen = game_.engine().input().screenSize();
  // Stays empty if no node has the name, which the assertion below turns into a clear failure
  // instead of a touch at a made-up place.
  std::optional<glm::vec2> centre;
  for (const engine::UiNode& node : engine::LayoutCanvases(world(), screen)) {
    // Layout is in pixels and the finger command takes fractions: on a 1920 wide screen a button
    // from 1600 to 1800 has its centre at 1700 / 1920, about 0.885.
    if (node.object->name() == "Handbrake")
      centre = (node.rect.min + node.rect.size * 0.5f) / screen;
  }
  ASSERT_TRUE(centre.has_value()) << "no handbrake button on the HUD";
  const engine::DrivingInput& input = world().services().vehicles->input;
  game_.Ok(fmt::format("finger down {} {}", centre->x, centre->y));
  // The finger is only seen by the driving input once a frame has run, and so is its release
  // below.
  game_.Ok("frames 1");
  EXPECT_TRUE(input.Combined().handbrake);
  game_.Ok("finger up");
  game_.Ok("frames 1");
  EXPECT_FALSE(input.Combined().handbrake);
}

// The FREE COINS pop-up keeps out of the pedals' thumb zone on every screen shape: no part of
// it lies over GAS, BRAKE, HANDBRAKE or the steering arrows.
TEST_F(CityHud, TheFreeCoinsPopUpKeepsOutOfTheDrivingControls) {
  Load(kCareer, 0);
  StartDriving();
  engine::GameObject* popup = world().Resolve(manager().WatchVideoPopUp);
  ASSERT_NE(popup, nullptr);
  // Switched on by hand, as it would otherwise take 30 s of driving to appear.
  popup->SetActive(true);
  // One usual wide shape, one longer and one squarer at 4:3; the layout is worked out anew for
  // each without resizing the game's screen.
  for (const glm::vec2 screen :
       {glm::vec2(1920, 1080), glm::vec2(2340, 1080), glm::vec2(2048, 1536)}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    const std::vector<engine::UiNode> nodes = engine::LayoutCanvases(world(), screen);
    std::optional<engine::UiRect> shown;
    for (const engine::UiNode& node : nodes) {
      if (node.object == popup) shown = node.rect;
    }
    ASSERT_TRUE(shown.has_value());
    for (const engine::UiNode& node : nodes) {
      // Only driving controls count, so other parts of the HUD may share space with the pop-up.
      if (!node.object->GetComponent<engine::TouchDrivingButton>()) continue;
      const engine::UiRect& c = node.rect;
      // Two rectangles are apart if a gap separates them on either axis. Touching edges pass: a
      // pedal ending at x = 300 beside a pop-up starting at 300 is fine.
      const bool apart = c.max().x <= shown->min.x || shown->max().x <= c.min.x ||
                         c.max().y <= shown->min.y || shown->max().y <= c.min.y;
      EXPECT_TRUE(apart) << "the pop-up lies over " << node.object->Path();
    }
  }
}

TEST_F(CityHud, ChoosingAnInputInThePauseMenuResumesAtOnce) {
  Load(kCareer, 0);
  StartDriving();
  game_.Ok("press GameplayManager.PauseButton");
  game_.Ok("advance 0.6");
  // The pause menu frames the input in use.
  const std::string controls = "Canvas/PauseMenu/Card/Control";
  EXPECT_EQ(game_.Ok("get object:" + controls + "1/Hover"), "ok active");
  EXPECT_EQ(game_.Ok("get object:" + controls + "2/Hover"), "ok inactive");
  game_.Ok("call GameplayManager.ControllerSelection 2");
  // The choice is stored at once, but the frame around it in the menu follows only with the next
  // frame.
  EXPECT_EQ(game_.engine().world().services().vehicles->mobileInput,
            engine::MobileInput::SteeringWheel);
  game_.Ok("frames 1");
  EXPECT_EQ(game_.Ok("get object:" + controls + "2/Hover"), "ok active");
  EXPECT_EQ(game_.Ok("get object:" + controls + "1/Hover"), "ok inactive");
  // ... and the road it resumes to names the new one a moment.
  EXPECT_EQ(game_.Ok("get Canvas/ControlNotice/Message Text.text"), "ok CONTROLS: STEERING WHEEL");
  EXPECT_EQ(game_.Ok("get object:Canvas/ControlNotice"), "ok active");
  // Past the half second a resume takes to give the controls back.
  game_.Ok("advance 0.6");
  EXPECT_TRUE(Bus()->canControl);
  EXPECT_FALSE(Shown(manager().pauseMenu));
  game_.Ok("advance 4.0");  // past the resume's loading cover: still there to be read
  EXPECT_EQ(game_.Ok("get object:Canvas/ControlNotice"), "ok active");
  // Some 6.6 s after the choice. With the check before it at 4.6 s, this pins the notice's life
  // between the two.
  game_.Ok("advance 2.0");
  EXPECT_EQ(game_.Ok("get object:Canvas/ControlNotice"), "ok inactive");
}

TEST_F(CityHud, HomeAndReplayLeaveSixSecondsOfRealTimeAfterThePress) {
  struct Case {
    const char* button;
    int scene;
  };
  // Scene 2 is the city itself, so a replay ends where it began. Each round loads the city afresh
  // because the one before has left or reloaded it.
  for (const Case c : {Case{"HomeButton", 1}, Case{"ReplayButton", 2}}) {
    SCOPED_TRACE(c.button);
    Load(kCareer, 0);
    game_.Ok(std::string("call GameplayManager.") + c.button);
    EXPECT_TRUE(Shown(manager().loadingScreen));
    // With game time stopped, only a wait counted in real time can still lead to the scene change.
    game_.engine().clock().SetTimeScale(0);
    game_.PlayClosingAds(5.9);
    // -1 means no scene has been asked for yet, 0.1 s before the six are up.
    EXPECT_EQ(manager().lastSceneRequest, -1);
    game_.Ok("advance 0.2");
    // The request at six seconds needs a frame more before the new scene is the active one.
    game_.Ok("frames 1");
    EXPECT_EQ(game_.engine().scenes().activeSceneIndex(), c.scene);
  }
}

TEST_F(CityHud, RadioCyclesThroughItsThreeTunesAndOff) {
  Load(kCareer, 0);
  const auto& tunes = manager().BGAudioClips;
  ASSERT_EQ(tunes.size(), 3u);
  // The tune each press should leave playing, counted on from tune 0: the first press gives 1, the
  // third silence, and the fourth starts over at 0. The last press shows the cycle goes round.
  const struct {
    int clip;  // -1: silent
  } presses[] = {{1}, {2}, {-1}, {0}, {1}};
  for (const auto& press : presses) {
    game_.Ok("call GameplayManager.ChangeRadio");
    game_.Ok("frames 1");
    // The silent case must be split off first, since -1 is no index into the tunes.
    if (press.clip < 0) {
      EXPECT_FALSE(Radio()->isPlaying());
    } else {
      EXPECT_TRUE(Radio()->isPlaying());
      EXPECT_EQ(Radio()->clip, tunes[press.clip]);
    }
  }
}

TEST_F(CityHud, InteriorViewHidesTheOutsideAndGivesItBack) {
  Load(kCareer, 0);
  StartDriving();
  engine::VehicleKit& kit = *game_.engine().world().services().vehicles;
  // Read before the first switch, as the view overwrites it and has to bring back exactly this
  // value.
  const float far_clip = kit.camera.farClip;
  game_.Ok("call GameplayManager.InteriorOn");
  EXPECT_EQ(kit.camera.farClip, 0.0f);
  EXPECT_FALSE(Shown(manager().cityMap));
  // The same call switches the view both ways, so a second one has to undo the first.
  game_.Ok("call GameplayManager.InteriorOn");
  EXPECT_EQ(kit.camera.farClip, far_clip);
  EXPECT_TRUE(Shown(manager().cityMap));
}

TEST_F(CityHud, RespawnGoesToTheResetPointUntilACheckpointIsPassed) {
  Load(kCareer, 3);
  StartDriving();
  const glm::vec3 reset = Find(kLevel3 + "/Reset Point")->transform().position();
  const glm::vec3 spawn = Find(kLevel3 + "/Spawn Point")->transform().position();
  // Moves the bus about 4.2 off its spawn point, 3 along each ground axis, so the respawn starts
  // from neither a stop nor a checkpoint.
  game_.Ok("teleport GameplayManager.spawnedBus " + std::to_string(spawn.x + 3) + " " +
           std::to_string(spawn.y) + " " + std::to_string(spawn.z + 3));
  game_.Ok("call GameplayManager.RespawnBus");
  // The respawn takes a moment, and both the place and the controls are checked after it.
  game_.Ok("advance 0.6");
  EXPECT_LT(Flat(BusAt(), reset), 0.5f);
  EXPECT_TRUE(Bus()->canControl);

  engine::GameObject* checkpoint = Find(kLevel3 + "/Checkpoint 1");
  ASSERT_NE(checkpoint, nullptr);
  // Taken before the drive, as the place the next respawn has to return to instead of the reset
  // point.
  const glm::vec3 passed = checkpoint->transform().position();
  DriveTo(kLevel3 + "/Checkpoint 1");
  EXPECT_FALSE(checkpoint->activeSelf()) << "a checkpoint works once";
  game_.Ok("call GameplayManager.RespawnBus");
  game_.Ok("advance 0.6");
  EXPECT_LT(Flat(BusAt(), passed), 0.5f);
}

// After a stop, RESET puts the bus back at the stop it passed, not behind it at the level's start.
TEST_F(CityHud, RespawnAfterAStopGoesBackToThatStop) {
  Load(kCareer, 0);
  StartDriving();
  const std::string stop = "PickDropLevels/Level 0/Board Passengers Trigger";
  // The bus is expected at the trigger's own Park Point, not at the trigger's centre.
  const glm::vec3 parked = Find(stop + "/Park Point")->transform().position();
  DriveTo(stop);
  // The stop's cinematic holds the controls, so the keys below would do nothing until it has
  // ended.
  AwaitStop();
  game_.Ok("key accelerate down");  // a few seconds on
  game_.Ok("advance 3");
  game_.Ok("key accelerate up");
  // Without this the last check could pass with a bus that had never left the stop.
  ASSERT_GT(Flat(BusAt(), parked), 5.0f);
  game_.Ok("call GameplayManager.RespawnBus");
  game_.Ok("advance 0.6");
  EXPECT_LT(Flat(BusAt(), parked), 0.5f) << "back at the first stop";
}

TEST_F(CityHud, EachCoinOnTheRoadAddsFive) {
  Load(kCareer, 3, 10);
  StartDriving();
  engine::GameObject* coin = Find(kLevel3 + "/Coin 1");
  ASSERT_NE(coin, nullptr);
  DriveTo(kLevel3 + "/Coin 1");
  // 10 coins at the start and 5 for this one. The drive ends as the bus enters the coin's trigger,
  // so the confetti is still up for the checks below.
  EXPECT_EQ(Pref("Coins"), "ok 15");
  EXPECT_FALSE(coin->activeSelf());
  engine::GameObject* confetti = world().Resolve(manager().coinsConfetti);
  ASSERT_NE(confetti, nullptr);
  EXPECT_TRUE(confetti->activeSelf());
  // The confetti is one shared object moved to the coin just taken; the coin is inactive by now,
  // but its position can still be read.
  EXPECT_LT(Flat(confetti->transform().position(), coin->transform().position()), 0.01f);
  game_.Ok("advance 3.1");
  EXPECT_FALSE(confetti->activeSelf());
}

TEST_F(CityHud, WatchVideoPopUpComesEveryThirtySecondsForFour) {
  Load(kCareer, 0);
  StartDriving();  // 2.6 s after the press
  // 2.6 + 27.3 is 29.9 s after the engine press, just short of the thirty; the next step makes it
  // 30.1.
  game_.Ok("advance 27.3");
  EXPECT_FALSE(Shown(manager().WatchVideoPopUp));
  game_.Ok("advance 0.2");
  EXPECT_TRUE(Shown(manager().WatchVideoPopUp));
  game_.Ok("advance 4");
  EXPECT_FALSE(Shown(manager().WatchVideoPopUp));
  // Now at 60.1 s: the thirty seconds run from one showing to the next, not from the moment the
  // pop-up goes.
  game_.Ok("advance 26");
  EXPECT_TRUE(Shown(manager().WatchVideoPopUp));
  game_.Ok("press GameplayManager.Watch500VideoButton");
  // The press stores which reward is due and the ad is finished afterwards. The balance began at
  // 0, so the 500 is the reward alone.
  EXPECT_EQ(Pref("RewardNumber"), "ok 8");
  game_.Ok("ads finish");
  EXPECT_EQ(Pref("Coins"), "ok 500");
}

TEST_F(CityHud, AmbientSoundsAndMessagesTakeTurnsAfterTheEngineSequence) {
  Load(kCareer, 0);
  StartDriving();
  // Showing and hiding is done on the text's parent, so the panel is watched and not the text.
  engine::GameObject* panel = world().Resolve(manager().randomText)->parent();
  // The first turn starts 17.5 s after the press and waits 7 to 10 s: a sound.
  game_.Ok("advance 21.8");
  // 2.6 + 21.8 is 24.4 s, just under the earliest possible turn at 17.5 + 7 = 24.5 s. The 3.2 s
  // that follow reach 27.6 s, just over the latest at 27.5 s.
  EXPECT_FALSE(manager().randomST);
  game_.Ok("advance 3.2");
  EXPECT_TRUE(manager().randomST);
  EXPECT_FALSE(panel->activeSelf());
  // The next turn, 7 to 10 s later, shows a message for 4 s.
  bool shown = false;
  // Up to 11 s in small steps, enough for the longest wait of 10 s. A message stays for 4 s, so
  // steps of 0.1 s can't miss it.
  for (int i = 0; i < 110 && !shown; ++i) {
    game_.Ok("advance 0.1");
    shown = panel->activeSelf();
  }
  ASSERT_TRUE(shown);
  // The flag has turned back, so the turn after this one would be a sound again.
  EXPECT_FALSE(manager().randomST);
  game_.Ok("advance 4.1");
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace

namespace {

// Which side of the bus a lamp group sits on: -1 left, +1 right, as the driver sees it.
int SideOf(const engine::GameObject& bus, const engine::GameObject& group) {
  // The first lamp stands for the whole group, which must therefore have at least one child.
  const engine::GameObject* lamp = group.child(0);
  const glm::vec3 offset = lamp->transform().position() - bus.transform().position();
  // Measured along the bus's own right axis, so the answer is the same whichever way the bus
  // faces: a lamp 1.2 to its left gives -1.2 and so -1. One exactly on the middle line counts as
  // right.
  return glm::dot(offset, bus.transform().right()) < 0 ? -1 : 1;
}

TEST_F(CityHud, EachIndicatorButtonBlinksTheLampsOnItsOwnSide) {
  Load(kCareer, 0);
  StartDriving();
  const struct {
    const char* button;
    int side;
  } cases[] = {{"GameplayManager.LefttIndicatorButton", -1},
               {"GameplayManager.RightIndicatorButton", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    game_.Ok(std::string("press ") + c.button);
    // Short enough to catch the lamps in the lit part of their blink.
    game_.Ok("advance 0.1");
    ::Bus* bus = ::Bus::instance;
    // The leading colons name the class, because inside the fixture plain Bus is the method that
    // returns the vehicle.
    ASSERT_NE(bus, nullptr);
    std::vector<int> lit;
    for (const auto* group : {&bus->leftIndicators, &bus->rightIndicators}) {
      engine::GameObject* lamps = world().Resolve(*group);
      // Sides come from where the lamps sit and not from the field names, so a left group mounted
      // on the right would be found out.
      if (lamps && lamps->activeInHierarchy()) lit.push_back(SideOf(bus->gameObject(), *lamps));
    }
    // Comparing the whole list also demands that just one group is lit; both together would give
    // two entries and fail.
    EXPECT_EQ(lit, std::vector<int>{c.side});
    game_.Ok(std::string("press ") + c.button);  // off again
    // Gives the first side time to go dark, or its lamps would be counted in the next case.
    game_.Ok("advance 1.2");
  }
}

}  // namespace

namespace {

// The clips heard now, as the console lists them ("none" in silence).
std::string Heard(HeadlessGame& game) {
  const std::string reply = game.Ok("sounds");
  // Keeps only the first line of the reply. A reply without a line break is returned whole, since
  // find then gives npos and substr takes all there is.
  return reply.substr(0, reply.find('\n'));
}

bool EngineHeard(const std::string& heard, const char* clip = "engine_idle") {
  // A plain substring search, so a clip whose name contains another's would match as well.
  return heard.find(clip) != std::string::npos;
}

TEST_F(CityHud, TheEngineIsHeardOnlyWhileItRunsAndNeverUnderThePauseMenuOrMuted) {
  Load(kCareer, 0);
  game_.Ok("advance 3");
  EXPECT_FALSE(EngineHeard(Heard(game_))) << "before START ENGINE";
  StartDriving();
  EXPECT_TRUE(EngineHeard(Heard(game_)));
  EXPECT_FALSE(EngineHeard(Heard(game_), "engine_rev")) << "standing, the engine idles";
  game_.Ok("key accelerate down");
  game_.Ok("advance 3");
  EXPECT_TRUE(EngineHeard(Heard(game_), "engine_rev")) << "it revs with speed";
  game_.Ok("key accelerate up");

  game_.Ok("press GameplayManager.PauseButton");
  // Checked once the pause menu is up, at about 0.5 s, for both the idling and the revving clip.
  game_.Ok("advance 0.6");
  EXPECT_FALSE(EngineHeard(Heard(game_))) << "under the pause menu";
  EXPECT_FALSE(EngineHeard(Heard(game_), "engine_rev"));
  // The interstitial has to be over before Resume is pressed, as in the pause test.
  game_.PlayClosingAds(3.8);
  game_.Ok("press GameplayManager.ResumeButton");
  game_.Ok("advance 0.6");
  EXPECT_TRUE(EngineHeard(Heard(game_))) << "back with the controls";

  game_.Ok("pref-set SFXVolume float 0");
  // Writing the preference alone isn't enough here; the call makes the sound controller take the
  // new volume.
  game_.Ok("call GameplaySoundController.OnSoundVolumeChange");
  game_.Ok("advance 0.1");
  EXPECT_FALSE(EngineHeard(Heard(game_))) << "muted";

  // The volume goes back up before the engine is stopped, otherwise the silence at the end would
  // prove only that the game was still muted.
  game_.Ok("pref-set SFXVolume float 1");
  game_.Ok("call GameplaySoundController.OnSoundVolumeChange");
  game_.Ok("call VehicleController.KillEngine");
  game_.Ok("advance 0.1");
  EXPECT_FALSE(EngineHeard(Heard(game_))) << "the engine is off";
}

}  // namespace

namespace {

// Where an object of the HUD is drawn, as screen fractions of its centre.
glm::vec2 CentreOf(HeadlessGame& game, const engine::GameObject& object) {
  const glm::vec2 screen = game.engine().input().screenSize();
  for (const engine::UiNode& node : engine::LayoutCanvases(game.engine().world(), screen)) {
    // Matched by identity and not by name, so a like-named object elsewhere on the canvases can't
    // be taken for it.
    if (node.object == &object) return (node.rect.min + node.rect.size * 0.5f) / screen;
  }
  // The ASSERT macros need a function that returns nothing, so this records the failure and
  // carries on with the middle of the screen.
  ADD_FAILURE() << object.Path() << " is not drawn";
  return {0.5f, 0.5f};
}

std::string At(glm::vec2 point) { return fmt::format("{} {}", point.x, point.y); }

class CitySteering : public CityHud {
 protected:
  // Chooses an input in the pause menu as the player does, then waits for the road.
  void Choose(int control) {
    game_.Ok("press GameplayManager.PauseButton");
    // From the press to 4.3 s, beyond the interstitial due at about 3.5 s, so the choice is made
    // on a free menu.
    game_.PlayClosingAds(4.3);
    game_.Ok("press GameplayManager.ControllerSelection " + std::to_string(control));
    game_.Ok("advance 0.9");  // the controls back at 0.5 s, the cover faded by 0.8 s
    // A failure here leaves only this helper; the test that called it goes on with its next line.
    ASSERT_TRUE(Bus()->canControl);
  }
  // Dereferences without a check, so it is only for references known to resolve in the loaded
  // city.
  engine::GameObject& Object(const engine::ObjectRef& ref) { return *world().Resolve(ref); }
};

TEST_F(CitySteering, TheWheelShowsInsteadOfTheArrowsTurnsTheBusAndSpringsBack) {
  Load(kCareer, 0);
  StartDriving();
  EXPECT_TRUE(Shown(manager().steeringArrows));
  EXPECT_FALSE(Shown(manager().steeringWheel));
  Choose(2);
  EXPECT_FALSE(Shown(manager().steeringArrows));
  EXPECT_FALSE(Shown(manager().tiltSteering));
  ASSERT_TRUE(Shown(manager().steeringWheel));

  // Taken after the wheel is shown, because only objects that are drawn have a place in the
  // layout.
  const glm::vec2 centre = CentreOf(game_, Object(manager().steeringWheel));
  // A standing bus can't turn, so the pedal stays down for the heading check below.
  game_.Ok("key accelerate down");
  {
    // The hit test works in pixels, hence the fractions times the screen size. It shows that a
    // touch in the middle lands on the wheel and names what covers it if not.
    const engine::UiHit hit =
        game_.engine().input().ui().HitTest(centre * game_.engine().input().screenSize());
    ASSERT_NE(hit.button, nullptr) << hit.blocked_by;
    EXPECT_EQ(hit.button->gameObject().Path(), Object(manager().steeringWheel).Path());
  }
  game_.Ok("finger down " + At(centre));
  // A drag of 0.08 of the screen's width from the wheel's centre, with the finger still down.
  game_.Ok("finger move " + At(centre + glm::vec2(0.08f, 0.0f)));
  game_.Ok("advance 1");
  EXPECT_GT(Bus()->steerInput, 0.5f) << "dragged right, the bus steers right";
  const glm::vec3 right = Bus()->transform().right();
  game_.Ok("advance 1");
  // The right axis was kept from a second ago, when forward was square to it and the product 0. A
  // turn to the right makes it positive; 0.01 stands for a little over half a degree.
  EXPECT_GT(glm::dot(Bus()->transform().forward(), right), 0.01f) << "and turns to the right";
  // Goes straight over to the other side without lifting the finger, so the wheel has to follow
  // through its centre.
  game_.Ok("finger move " + At(centre - glm::vec2(0.08f, 0.0f)));
  game_.Ok("advance 1");
  EXPECT_LT(Bus()->steerInput, -0.5f) << "dragged left";
  game_.Ok("finger up");
  game_.Ok("advance 1");
  EXPECT_NEAR(Bus()->steerInput, 0.0f, 0.05f) << "let go, it springs back";
  game_.Ok("key accelerate up");
}

TEST_F(CitySteering, TiltSteersWithTheSensor) {
  Load(kCareer, 0);
  StartDriving();
  // A reading, even a level one, has to arrive before tilt is chosen; without it the game keeps
  // the arrows, as the test after this one shows.
  game_.Ok("tilt 0");
  Choose(3);
  EXPECT_FALSE(Shown(manager().steeringArrows));
  EXPECT_TRUE(Shown(manager().tiltSteering));
  game_.Ok("tilt 0.6");
  game_.Ok("advance 1");
  EXPECT_GT(Bus()->steerInput, 0.5f);
  game_.Ok("tilt -0.6");
  // Longer than the first wait, since the steering has to come back from one side and cross the
  // middle.
  game_.Ok("advance 1.5");
  EXPECT_LT(Bus()->steerInput, -0.5f);
  game_.Ok("tilt 0");
  game_.Ok("advance 1");
  EXPECT_NEAR(Bus()->steerInput, 0.0f, 0.05f) << "held level, straight on";
  Choose(1);
  EXPECT_TRUE(Shown(manager().steeringArrows));
  EXPECT_FALSE(Shown(manager().tiltSteering));
  // The same tilt that steered hard before, so a steer near 0 means the sensor is ignored and not
  // just level.
  game_.Ok("tilt 0.6");
  game_.Ok("advance 1");
  EXPECT_NEAR(Bus()->steerInput, 0.0f, 0.05f) << "the arrows chosen, tilting does nothing";
}

// A desktop (or a phone whose browser gives no readings) has no tilt: choosing it says so, and
// the arrows stay on screen and steer.
TEST_F(CitySteering, TiltWithoutASensorKeepsTheArrows) {
  Load(kCareer, 0);
  StartDriving();
  // No tilt command has been given in this test, which is what makes the game see a device without
  // a sensor.
  Choose(3);
  EXPECT_TRUE(Shown(manager().steeringArrows));
  EXPECT_FALSE(Shown(manager().tiltSteering));
  EXPECT_EQ(game_.Run("get \"Tilt Notice/Strip\" Text.text"),
            "ok This device has no tilt sensor: steer with the on-screen controls.");
  game_.Ok("key right down");
  game_.Ok("advance 1");
  EXPECT_GT(Bus()->steerInput, 0.5f) << "the arrows' keys still steer";
  game_.Ok("key right up");
}

}  // namespace

namespace {

TEST_F(CityHud, TheDashboardShowsTheEngineSpeedTheGearAndTheFuelLeft) {
  Load(kCareer, 0);
  StartDriving();
  engine::GameObject* dash = world().Resolve(manager().DashBoard);
  ASSERT_NE(dash, nullptr);
  auto* gauges = dash->GetComponent<engine::Dashboard>();
  ASSERT_NE(gauges, nullptr);
  // Reads how full a gauge is drawn, from 0 to 1; each call looks it up anew, so it gives the
  // value of the latest frame.
  auto bar = [&](const engine::Ref<engine::UiImage>& ref) {
    return world().Resolve(ref)->GetComponent<engine::UiImage>()->fillAmount;
  };
  auto gear = [&] { return TextOf(gauges->gearText); };
  EXPECT_EQ(gear(), "N") << "standing";
  // A running engine at a standstill rests at the idle mark and not at 0, which is kept for the
  // engine off.
  EXPECT_FLOAT_EQ(bar(gauges->rpmBar), engine::Dashboard::kIdleRevs);
  game_.Ok("key accelerate down");
  game_.Ok("advance 3");
  EXPECT_EQ(gear(), "D");
  EXPECT_GT(bar(gauges->rpmBar), engine::Dashboard::kIdleRevs + 0.05f) << "revs with speed";
  game_.Ok("key accelerate up");
  // One pedal does both: held long enough, it first brings the bus to a stop and then drives it
  // backwards, hence the long wait.
  game_.Ok("key brake down");
  game_.Ok("advance 8");  // stops, then backs up
  EXPECT_EQ(gear(), "R");
  game_.Ok("key brake up");

  Bus()->useFuel = true;
  Bus()->fuelTankCapacity = 60.0f;
  // 15 of a tank of 60 is a quarter, and one frame brings it to the bar.
  Bus()->fuelTank = 15.0f;
  game_.Ok("frames 1");
  EXPECT_NEAR(bar(gauges->fuelBar), 0.25f, 0.01f);
  Bus()->KillEngine();
  game_.Ok("frames 1");
  EXPECT_EQ(gear(), "N");
  EXPECT_FLOAT_EQ(bar(gauges->rpmBar), 0.0f) << "the engine off";
}

}  // namespace
