// The driving-scene kit as the city, offroad and fun controllers share it: a change to a piece
// shows here for every scene that owns one, not only for the city.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "driving/scene/AmbientLoop.h"
#include "driving/scene/ChosenBus.h"
#include "driving/scene/ControlScheme.h"
#include "driving/scene/FarClip.h"
#include "driving/scene/PauseCover.h"
#include "platform/app/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/ui/NoticeBanner.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleKit.h"
#include "support/HeadlessGame.h"

namespace {

using driving_scene::ControlScheme;
using engine::MobileInput;

TEST(FarClipByMemory, SmallDevicesSeeLessBigOnesMoreTheRestAsAuthored) {
  const driving_scene::FarClipByMemory offroad{1024, 250.0f, 2048, 500.0f, 2049};
  const driving_scene::FarClipByMemory fun{2048, 170.0f, 2048, 250.0f, 0};
  const struct {
    const driving_scene::FarClipByMemory& rule;
    int memory;
    float far;
  } cases[] = {{offroad, 512, 250},  {offroad, 1024, 250}, {offroad, 1025, 400},
               {offroad, 2048, 400}, {offroad, 2049, 500}, {fun, 1024, 170},
               {fun, 2048, 170},     {fun, 2049, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.memory);
    EXPECT_FLOAT_EQ(c.rule.For(c.memory, 400.0f), c.far);
  }
}

// A bare owner for the pieces in an engine that never booted: no scene file, no menu drawing from
// the random stream, only the objects a test makes.
class Owner : public engine::Component {};

class KitOwner : public testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override { owner = &world().CreateObject("Owner").AddComponent<Owner>(); }

  engine::World& world() { return game_.engine().world(); }
  void Seconds(double seconds) {
    game_.engine().RunFrames(static_cast<long long>(seconds / kFrame + 0.5));
  }
  double Now() { return game_.engine().clock().time(); }

  HeadlessGame game_;
  Owner* owner = nullptr;
};

// The loop's draws replayed: wait, sound (no source here: no pick), wait, message pick, ...
TEST_F(KitOwner, EachScenesNumberingPicksTheInputOrLeavesIt) {
  struct Case {
    const char* numbering;
    ControlScheme scheme;
    int stored;
    std::optional<MobileInput> picked;  // none: the input stays as it was
  };
  const Case cases[] = {
      // The city HUD and the menu: 1 buttons, 2 wheel, 3 tilt, anything else leaves it.
      {"from one", driving_scene::kCountedFromOne, 1, MobileInput::TouchButtons},
      {"from one", driving_scene::kCountedFromOne, 2, MobileInput::SteeringWheel},
      {"from one", driving_scene::kCountedFromOne, 3, MobileInput::Gyro},
      {"from one", driving_scene::kCountedFromOne, 0, std::nullopt},
      {"from one", driving_scene::kCountedFromOne, 4, std::nullopt},
      // The offroad scene: 0 buttons, 1 wheel, 2 tilt, anything else leaves it.
      {"from zero", driving_scene::kCountedFromZero, 0, MobileInput::TouchButtons},
      {"from zero", driving_scene::kCountedFromZero, 1, MobileInput::SteeringWheel},
      {"from zero", driving_scene::kCountedFromZero, 2, MobileInput::Gyro},
      {"from zero", driving_scene::kCountedFromZero, 3, std::nullopt},
      {"from zero", driving_scene::kCountedFromZero, -1, std::nullopt},
      // The fun scene: as offroad, but anything else drives with the buttons.
      {"fun", driving_scene::kCountedFromZeroOrButtons, 1, MobileInput::SteeringWheel},
      {"fun", driving_scene::kCountedFromZeroOrButtons, 2, MobileInput::Gyro},
      {"fun", driving_scene::kCountedFromZeroOrButtons, 7, MobileInput::TouchButtons},
  };
  engine::VehicleKit& kit = *owner->services().vehicles;
  game_.Ok("tilt 0");  // a phone with its sensor, held level
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.numbering << " " << c.stored);
    for (MobileInput before : {MobileInput::TouchButtons, MobileInput::Gyro}) {
      kit.mobileInput = before;
      EXPECT_TRUE(c.scheme.Apply(*owner, c.stored));
      EXPECT_EQ(kit.mobileInput, c.picked.value_or(before));
    }
  }
}

// With no sensor, tilt is refused in every numbering: the player reads why, and steering stays
// on screen (the wheel kept, or the buttons instead of a tilt that cannot steer).
TEST_F(KitOwner, TiltWithoutASensorSaysSoAndKeepsOnScreenSteering) {
  engine::VehicleKit& kit = *owner->services().vehicles;
  ASSERT_EQ(game_.Ok("tilt"), "ok none");
  const struct {
    ControlScheme scheme;
    int tilt;
  } numberings[] = {{driving_scene::kCountedFromOne, 3},
                    {driving_scene::kCountedFromZero, 2},
                    {driving_scene::kCountedFromZeroOrButtons, 2}};
  for (const auto& n : numberings) {
    for (auto [before, kept] : {std::pair{MobileInput::SteeringWheel, MobileInput::SteeringWheel},
                                std::pair{MobileInput::Gyro, MobileInput::TouchButtons}}) {
      SCOPED_TRACE(testing::Message() << n.tilt << " " << static_cast<int>(before));
      kit.mobileInput = before;
      EXPECT_FALSE(n.scheme.Apply(*owner, n.tilt));
      EXPECT_EQ(kit.mobileInput, kept);
      Seconds(0.1);
      EXPECT_EQ(
          game_.Run("get \"" + std::string(driving_scene::kNoTiltNotice) + "/Strip\" Text.text"),
          std::string("ok ") + driving_scene::kNoTiltMessage);
    }
  }
  // Told for a few seconds, then the strip goes.
  Seconds(engine::NoticeBanner::kShownSeconds + 0.5);
  EXPECT_EQ(world().FindByName(driving_scene::kNoTiltNotice), nullptr);
  // The wheel chosen again works as ever.
  EXPECT_TRUE(driving_scene::kCountedFromOne.Apply(*owner, 2));
  EXPECT_EQ(kit.mobileInput, MobileInput::SteeringWheel);
  // Refused, then the sensor reports (a phone's browser asked on a tap): tilt is taken, and the
  // notice that said otherwise goes.
  EXPECT_FALSE(driving_scene::kCountedFromOne.Apply(*owner, 3));
  game_.Ok("tilt 0.1");
  EXPECT_TRUE(driving_scene::kCountedFromOne.Apply(*owner, 3));
  EXPECT_EQ(kit.mobileInput, MobileInput::Gyro);
  Seconds(0.1);
  EXPECT_EQ(world().FindByName(driving_scene::kNoTiltNotice), nullptr);
}

TEST_F(KitOwner, AmbientTurnsAlternateSoundAndAFourSecondMessageOnTheSharedDraws) {
  engine::GameObject& panel = world().CreateObject("Message panel");
  engine::GameObject& label = world().CreateObject("Message", &panel);
  label.AddComponent<engine::Text>();
  panel.SetActive(false);
  engine::Ref<engine::Text> message;
  message.id = label.ref().id;
  const std::vector<std::string> messages{"m0", "m1", "m2", "m3", "m4", "m5", "m6", "unused"};
  const std::vector<std::string> clips{"c0", "c1", "c2", "c3", "c4", "c5", "c6"};

  engine::SeedRandom(29);
  const int first_wait = engine::RandomRange(7, 11);
  const int second_wait = engine::RandomRange(7, 11);
  const std::string shown = messages[engine::RandomRange(0, 7)];
  engine::SeedRandom(29);

  bool sound_played_last = false;
  const double start = Now();
  owner->StartSequence(
      driving_scene::AmbientTurns(*owner, {message, messages, clips}, sound_played_last));
  Seconds(first_wait + 0.1);
  EXPECT_TRUE(sound_played_last) << "the first turn is a sound";
  EXPECT_FALSE(panel.activeSelf());
  Seconds(second_wait - 0.2);
  EXPECT_FALSE(panel.activeSelf()) << "not before the second wait is over";
  Seconds(0.2);
  ASSERT_TRUE(panel.activeSelf()) << "at " << Now() - start << " s";
  EXPECT_FALSE(sound_played_last);
  EXPECT_EQ(label.GetComponent<engine::Text>()->text, shown);
  Seconds(3.8);
  EXPECT_TRUE(panel.activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(panel.activeSelf()) << "a message stays 4 s";
}

TEST_F(KitOwner, AShortListIsPickedWithinItsEntries) {
  engine::GameObject& panel = world().CreateObject("Message panel");
  engine::GameObject& label = world().CreateObject("Message", &panel);
  label.AddComponent<engine::Text>();
  engine::Ref<engine::Text> message;
  message.id = label.ref().id;
  const std::vector<std::string> messages{"only"};
  const std::vector<std::string> no_clips;
  bool sound_played_last = true;  // the next turn is a message
  owner->StartSequence(
      driving_scene::AmbientTurns(*owner, {message, messages, no_clips}, sound_played_last));
  Seconds(10.1);
  EXPECT_EQ(label.GetComponent<engine::Text>()->text, "only");
}

TEST_F(KitOwner, PauseCoverFreezesTheSceneThenOpensThePanelAndResumeEndsIt) {
  engine::GameObject& cover = world().CreateObject("Cover");
  engine::GameObject& panel = world().CreateObject("Pause panel");
  cover.SetActive(false);
  panel.SetActive(false);
  const engine::ObjectRef cover_ref = cover.ref(), panel_ref = panel.ref();
  driving_scene::PauseCover pause(*owner, cover_ref, panel_ref, {2.5, 1.5});

  pause.Pause();
  Seconds(0.1);
  EXPECT_TRUE(cover.activeSelf());
  EXPECT_EQ(game_.engine().clock().timeScale(), 0.0);
  Seconds(3.8);
  EXPECT_TRUE(cover.activeSelf()) << "the waits are real time, the game is frozen";
  EXPECT_FALSE(panel.activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(cover.activeSelf());
  EXPECT_TRUE(panel.activeSelf());

  pause.Resume();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(game_.engine().clock().timeScale(), 1.0);

  pause.Pause();  // and a resume under the cover: the panel never comes back over the game
  Seconds(1);
  pause.Resume();
  Seconds(5);
  EXPECT_FALSE(cover.activeSelf());
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(game_.engine().clock().timeScale(), 1.0);
}

TEST_F(KitOwner, TheChosenBusIsTheStoredOneOrBusZeroAndTheCameraFollowsIt) {
  std::vector<engine::ObjectRef> buses;
  for (const char* name : {"Bus 0", "Bus 1", "Bus 2"}) {
    buses.push_back(world().CreateObject(name).ref());
  }
  engine::ObjectRef driven;
  driving_scene::ChosenBus chosen(*owner, driven, "Owner");
  for (const auto& [stored, picked] : {std::pair{2, 2}, {3, 0}, {-1, 0}}) {
    SCOPED_TRACE(stored);
    prefs::Write(game_.engine().prefs(), prefs::SelectedBus, stored);
    engine::GameObject* bus = chosen.Pick(buses, prefs::SelectedBus);
    ASSERT_EQ(bus, world().Resolve(buses[picked]));
    chosen.Drive(*bus);
    EXPECT_EQ(driven, buses[picked]);
    EXPECT_EQ(owner->services().vehicles->playerVehicle, buses[picked]);
    EXPECT_EQ(owner->services().vehicles->camera.target, buses[picked]);
  }
  world().Destroy(*world().Resolve(buses[0]));
  Seconds(kFrame);
  EXPECT_EQ(chosen.Get(), nullptr) << "a bus that is gone is a null, not a stale pointer";
  EXPECT_EQ(chosen.Controller(), nullptr);
}

}  // namespace
