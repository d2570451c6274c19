/*
 * Brings the bus or a rival to the finish and checks what follows on a timeline: saved keys,
 * logged event, camera, doors, passengers, menu and coins. A test picks mode and level with
 * Select, triggers the arrival, then uses At to stop just before and just after each expected
 * moment. Ad requests pass through AdsHandler to a recording manager, whose call list the
 * fixture's helpers search. The unlock rule is also checked alone, without a scene.
 */
#include <algorithm>
#include <glm/geometric.hpp>

#include "ads/AdManager.h"
#include "ads/AdsHandler.h"
#include "driving/StopScene.h"

namespace {

// What reaches the ad manager behind the facade.
class RecordingAdManager : public engine::Component, public AdManager {
 public:
  // Holds the recorded calls in order. An event is stored as "LogEvent " plus its name, the prefix
  // Events() selects by.
  std::vector<std::string> calls;

  bool AdsSwitch() const override { return true; }
  void ShowBanner() override {}
  void HideBanner() override {}
  void ShowAdSmart() override {}
  void HideSmartBannerAd() override {}
  void ShowRectBanner() override {}
  void HideRectBanner() override {}
  void ShowVideoInterstitial() override { calls.push_back("ShowVideoInterstitial"); }
  void ShowNonVideoInterstitial() override { calls.push_back("ShowNonVideoInterstitial"); }
  void ShowRewardedVideo() override {}
  void ShowAppOpenAd() override {}
  void LogEvent(const std::string& name) override { calls.push_back("LogEvent " + name); }
};

// The finish of the fixture's level, on show, with an ad facade that records what it is asked.
class FinishLine : public StopScene {
 protected:
  FinishLine() {
    engine::GameObject& root = world().CreateObject("AdsHandler");
    engine::GameObject& holder = world().CreateObject("AdsManager", &root);
    holder.SetActive(false);
    ads_ = &holder.AddComponent<RecordingAdManager>();
    // The root is off while the handler is added, so both of its fields are set before it becomes
    // active. The holder is not switched on here.
    root.SetActive(false);
    auto& handler = root.AddComponent<AdsHandler>();
    handler.isTestAds = true;
    handler.adsMangerObj = holder.ref();
    root.SetActive(true);
    // The stop and finish get one step on show before a test acts, so Select in a test comes after
    // this step.
    stop2_->SetActive(true);
    finish_->SetActive(true);
    Steps(1);
  }

  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    // A match at position 0 keeps the LogEvent entries in call order and leaves the ad requests
    // out. Comparing the whole list therefore also catches an event logged twice.
    std::copy_if(ads_->calls.begin(), ads_->calls.end(), std::back_inserter(events),
                 [](const std::string& call) { return call.rfind("LogEvent", 0) == 0; });
    return events;
  }
  bool AskedForVideo() const {
    return std::count(ads_->calls.begin(), ads_->calls.end(), "ShowVideoInterstitial") > 0;
  }
  std::string Label(const engine::Ref<engine::Text>& text) const {
    return manager_->Resolve(text)->text;
  }
  // A missing key reads as -1, which tells it apart from a stored 0.
  int Pref(const std::string& key) { return store().GetInt(key, -1); }
  bool Frozen() const {
    return !Vehicle().canControl && !Vehicle().engineRunning && Body().drag == 500.0f;
  }
  // A racer of the Multiplayer route reaching the finish.
  void OpponentArrives() {
    // The racer is tagged and given its collider and body while inactive, then spends one step
    // away from the finish, so that it enters rather than starts inside. The step after the move
    // lets the contact register, and Mark makes later At times count from the arrival.
    engine::GameObject& racer = Object("Opponent 0", {-20, 1, 120});
    racer.SetActive(false);
    racer.set_tag("Opponent");
    racer.AddComponent<engine::BoxCollider>().size = {2.5f, 2.6f, 12.0f};
    racer.AddComponent<engine::Rigidbody>().isKinematic = true;
    racer.SetActive(true);
    Steps(1);
    racer.transform().SetPosition(finish_->transform().position());
    Steps(1);
    Mark();
  }

  RecordingAdManager* ads_ = nullptr;
};

TEST_F(FinishLine, CareerFinishRecordsTheLevelDropsTwoPassengersAndPays) {
  // The horn is set playing first, so that finding it off after the arrival proves the finish
  // silenced it.
  horn_->GetComponent<engine::AudioSource>()->Play();
  EnterWithBus(*finish_);
  EXPECT_EQ(Pref("Level0FinishedPickDrop"), 1);
  EXPECT_EQ(Pref("UnlockLevelPickDrop"), 1);
  EXPECT_EQ(Events(), std::vector<std::string>{"LogEvent city_lvlnum0"});
  EXPECT_FALSE(HornOn());
  EXPECT_FALSE(Shown(city_map_));
  EXPECT_TRUE(Played(overlay_, "Overlay On"));

  At(0.5 + kSlack);
  EXPECT_FALSE(Shown(top_ui_) || Shown(controls_));
  const glm::vec3 parked = bus_->transform().position();
  // The bus must match the park point in x and z, but its height is checked against kRideHeight.
  EXPECT_NEAR(parked.x, finish_park_point_->transform().position().x, 0.02f);
  EXPECT_NEAR(parked.z, finish_park_point_->transform().position().z, 0.02f);
  EXPECT_NEAR(parked.y, kRideHeight, 0.1f);

  // Just before 2 s the finish camera already has the canvas while the doors are still shut; just
  // after, they open.
  At(2 - kSlack);
  EXPECT_TRUE(Shown(finish_camera_));
  EXPECT_EQ(canvas_->renderMode, engine::Canvas::kScreenSpaceCamera);
  EXPECT_EQ(canvas_->worldCamera, finish_camera_->ref());
  EXPECT_FALSE(Played(door_animator_, "open"));
  At(2 + kSlack);
  EXPECT_TRUE(Played(door_animator_, "open"));
  At(3 + kSlack);
  EXPECT_EQ(OnShow<DropOffPassenger>().size(), 1u);

  // The coins are read on both sides of 5 s, so paying before the menu appears would fail.
  At(5 - kSlack);
  EXPECT_FALSE(Shown(win_menu_));
  EXPECT_EQ(prefs::Read(store(), prefs::Coins), 0);
  At(5 + kSlack);
  EXPECT_TRUE(Shown(win_menu_));
  EXPECT_TRUE(AskedForVideo());
  EXPECT_EQ(prefs::Read(store(), prefs::Coins), 1000);
  // The level's 500 and the earned 500 make up the 1000 added to an empty balance.
  EXPECT_EQ(Label(manager_->levelCashText), "500");
  EXPECT_EQ(Label(manager_->earnedCashText), "500");
  EXPECT_EQ(Label(manager_->totalCashText), "1000");
  EXPECT_TRUE(Frozen());
}

TEST_F(FinishLine, TheLastLevelPaysFifteenThousand) {
  // Level 14 pays 1000 * (14 + 1) = 15000, shown as two halves of 7500.
  Select(1, 14);
  EnterWithBus(*finish_);
  At(5 + kSlack);
  EXPECT_EQ(prefs::Read(store(), prefs::Coins), 15000);
  EXPECT_EQ(Label(manager_->levelCashText), "7500");
  EXPECT_EQ(Label(manager_->earnedCashText), "7500");
  EXPECT_EQ(Label(manager_->totalCashText), "15000");
  EXPECT_EQ(Pref("Level14FinishedPickDrop"), 1);
}

TEST(FinishUnlockRule, RaisesOnlyForTheNewestLevelAndStopsAtTheLast) {
  struct Case {
    int unlocked, level, expected;
  };
  // The key goes up by one at most: unlocked 5 with level 9 finished gives 6, not 10. At 14 it
  // stays put.
  const Case cases[] = {
      {0, 0, 1},     // the first level opens the second
      {5, 5, 6},     // the newest level opens the next
      {5, 2, 5},     // replaying an old level opens nothing
      {5, 9, 6},     // a level past the key (an unlock reward) still raises it by one
      {13, 13, 14},  // the last level opens
      {14, 14, 14},  // and nothing lies beyond it
  };
  for (const Case& row : cases) {
    EXPECT_EQ(Finish::RaisedUnlock(row.unlocked, row.level), row.expected)
        << "unlocked " << row.unlocked << ", finished " << row.level;
  }
}

TEST_F(FinishLine, ReplayingAnOldLevelPaysAgainButKeepsTheUnlockKey) {
  prefs::Write(store(), prefs::UnlockLevelPickDrop, 6);
  prefs::Write(store(), prefs::Coins, 100);
  Select(1, 2);
  EnterWithBus(*finish_);
  At(5 + kSlack);
  EXPECT_EQ(Pref("UnlockLevelPickDrop"), 6);
  // Level 2 pays 3000 on top of the 100 already held. The key stays at 6 because level 2 is below
  // it.
  EXPECT_EQ(prefs::Read(store(), prefs::Coins), 3100);
}

// Which keys and event a finish writes, by mode; at level 3 with level 3 the newest unlocked.
struct ModeRecord {
  int mode;
  const char* finished_key;  // nullptr: none
  const char* unlock_key;
  const char* event;
};

// Each row runs as its own test with a newly built fixture, so the scene is set up again for every
// mode.
class FinishRecord : public FinishLine, public testing::WithParamInterface<ModeRecord> {};

TEST_P(FinishRecord, WritesTheModesKeysAndEvent) {
  const ModeRecord& row = GetParam();
  // All three keys start at 3, so raising another mode's key shows up as a 4 where 3 is expected.
  for (const char* key : {"UnlockLevelPickDrop", "UnlockLevelParking", "UnlockLevelHighway"}) {
    store().SetInt(key, 3);
  }
  Select(row.mode, 3);
  EnterWithBus(*finish_);
  for (const char* family : {"PickDrop", "Parking", "Highway"}) {
    const std::string finished = std::string("Level3Finished") + family;
    const std::string unlock = std::string("UnlockLevel") + family;
    // With a null finished_key this is false for every family, so modes 4 and 6 must leave all
    // three unlock keys at 3 and write no finished key.
    const bool ours = row.finished_key && finished == row.finished_key;
    EXPECT_EQ(store().HasKey(finished), ours) << finished;
    EXPECT_EQ(Pref(unlock), ours ? 4 : 3) << unlock;
  }
  if (row.event) {
    EXPECT_EQ(Events(), std::vector<std::string>{std::string("LogEvent ") + row.event});
  } else {
    EXPECT_TRUE(Events().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FinishRecord,
    testing::Values(ModeRecord{1, "Level3FinishedPickDrop", "UnlockLevelPickDrop", "city_lvlnum3"},
                    ModeRecord{2, "Level3FinishedParking", "UnlockLevelParking", "parking_lvlnum3"},
                    ModeRecord{5, "Level3FinishedHighway", "UnlockLevelHighway", "highway_lvlnum3"},
                    ModeRecord{6, nullptr, nullptr, nullptr},
                    ModeRecord{4, nullptr, nullptr, nullptr}),
    [](const testing::TestParamInfo<ModeRecord>& param_info) {
      // The mode number forms the test's name, which must be unique, so a second row for the same
      // mode would need another naming scheme.
      return "Mode" + std::to_string(param_info.param.mode);
    });

TEST_F(FinishLine, ParkingGoesStraightToTheWinMenu) {
  Select(2, 0);
  EnterWithBus(*finish_);
  At(2 - kSlack);
  EXPECT_FALSE(Shown(win_menu_));
  At(2 + kSlack);
  EXPECT_TRUE(Shown(win_menu_));
  EXPECT_EQ(prefs::Read(store(), prefs::Coins), 1000);
  // Waiting past 5 s, when a career finish would be done, shows that the doors and passengers were
  // skipped and not merely late. The canvas also keeps its overlay mode.
  At(5 + kSlack);
  EXPECT_FALSE(Played(door_animator_, "open"));
  EXPECT_TRUE(OnShow<DropOffPassenger>().empty());
  EXPECT_EQ(canvas_->renderMode, engine::Canvas::kScreenSpaceOverlay);
  EXPECT_TRUE(canvas_->worldCamera.empty());
}

TEST_F(FinishLine, WinningTheRaceShowsTheVerdictThenPaysThreeThousand) {
  Select(4, 0);
  EnterWithBus(*finish_);
  // The verdict comes at 1.5 s and the menu at 4 s, each checked on both sides of its moment.
  At(1.5 - kSlack);
  EXPECT_FALSE(Shown(story_panel_));
  At(1.5 + kSlack);
  EXPECT_TRUE(Shown(story_panel_));
  EXPECT_EQ(manager_->Resolve(manager_->storyText)->text, "YOU Win!");
  At(4 - kSlack);
  EXPECT_FALSE(Shown(win_menu_));
  At(4 + kSlack);
  EXPECT_TRUE(Shown(win_menu_));
  EXPECT_TRUE(AskedForVideo());
  EXPECT_EQ(prefs::Read(store(), prefs::Coins), 3000);
  EXPECT_EQ(Label(manager_->levelCashText), "1500");
  EXPECT_EQ(Label(manager_->earnedCashText), "1500");
  EXPECT_EQ(Label(manager_->totalCashText), "3000");
  EXPECT_FALSE(Played(door_animator_, "open"));
  EXPECT_TRUE(Frozen());
}

TEST_F(FinishLine, AnOpponentFirstLosesTheRace) {
  Select(4, 0);
  // The bus never enters the finish here; the racer's arrival alone decides the race.
  OpponentArrives();
  At(1.5 + kSlack);
  EXPECT_EQ(manager_->Resolve(manager_->storyText)->text, "YOU LOSE!");
  At(4 - kSlack);
  EXPECT_FALSE(Shown(fail_menu_));
  At(4 + kSlack);
  EXPECT_TRUE(Shown(fail_menu_));
  EXPECT_FALSE(Shown(win_menu_));
  EXPECT_FALSE(AskedForVideo());
  EXPECT_EQ(prefs::Read(store(), prefs::Coins), 0);
  EXPECT_TRUE(Frozen());
  // A loss must not even create the key, which is stricter than checking its value.
  EXPECT_FALSE(store().HasKey("UnlockLevelPickDrop"));
}

}  // namespace
