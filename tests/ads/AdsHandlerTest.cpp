/*
 * Checks the device gate as a plain table, then the ad facade against a fake manager that records
 * the calls reaching it. The fixture builds the facade and the fake in a headless game, and most
 * tests send the same run of placements through the facade and compare the recorded list. Memory
 * size and the manager's switch are the two inputs that vary, which shows what each of them holds
 * back.
 */
#include <gtest/gtest.h>

#include "ads/AdsHandler.h"
#include "ads/HideSmartBanner.h"
#include "platform/scene/World.h"
#include "support/HeadlessGame.h"

namespace {

// The first row fails on both memory and model, so it passes through test mode alone. The two
// Pixel rows differ by 1 MB and pin the limit as inclusive.
TEST(DeviceGateTest, Table) {
  const std::vector<std::string> fragments = {"SM-J200", "Redmi 4A"};
  struct Case {
    bool test_mode;
    int memory_mb;
    const char* model;
    bool passes;
  };
  const Case cases[] = {
      {true, 512, "SM-J200", true},              // test mode passes every device
      {false, 1199, "Pixel 7", false},           // under 1200 MB
      {false, 1200, "Pixel 7", true},            // exactly 1200 MB, no listed fragment
      {false, 4096, "Samsung SM-J200H", false},  // contains a listed fragment
      {false, 4096, "samsung sm-j200h", true},   // fragments are case-sensitive
      {false, 4096, "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PassesDeviceGate(c.test_mode, c.memory_mb, c.model, fragments), c.passes)
        << c.test_mode << " " << c.memory_mb << " " << c.model;
  }
}

// Records what reaches the ad manager.
class FakeAdManager : public engine::Component, public AdManager {
 public:
  bool adsSwitch = true;
  // Kept in call order, with an event's name joined to its entry, so one vector comparison catches
  // a missing, extra or reordered call.
  std::vector<std::string> calls;

  bool AdsSwitch() const override { return adsSwitch; }
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void ShowAdSmart() override { calls.push_back("ShowAdSmart"); }
  void HideSmartBannerAd() override { calls.push_back("HideSmartBannerAd"); }
  void ShowRectBanner() override { calls.push_back("ShowRectBanner"); }
  void HideRectBanner() override { calls.push_back("HideRectBanner"); }
  void ShowVideoInterstitial() override { calls.push_back("ShowVideoInterstitial"); }
  void ShowNonVideoInterstitial() override { calls.push_back("ShowNonVideoInterstitial"); }
  void ShowRewardedVideo() override { calls.push_back("ShowRewardedVideo"); }
  void ShowAppOpenAd() override { calls.push_back("ShowAppOpenAd"); }
  void LogEvent(const std::string& name) override { calls.push_back("LogEvent " + name); }
};

class AdsHandlerTest : public ::testing::Test {
 protected:
  // A facade with the fake manager on its (hidden) manager object, started on `memory_mb`.
  AdsHandler& Start(int memory_mb, bool ads_switch) {
    // The memory size has to be in place before the frame below starts the facade, which judges
    // the device by it.
    game.Ok("device memory " + std::to_string(memory_mb));
    engine::World& world = game.engine().world();
    engine::GameObject& root = world.CreateObject("AdsHandler");
    engine::GameObject& holder = world.CreateObject("AdsManager", &root);
    // Hidden before the facade exists, so a manager found active later was activated by the
    // facade.
    holder.SetActive(false);
    fake = &holder.AddComponent<FakeAdManager>();
    fake->adsSwitch = ads_switch;
    AdsHandler& ads = root.AddComponent<AdsHandler>();
    // Set before the first frame, so the facade already knows its manager when it starts.
    ads.adsMangerObj = holder.ref();
    game.Ok("frames 1");
    return ads;
  }
  // The expected lists in the tests follow this order. HideBanner is not among the calls, so no
  // list contains it.
  void EveryPlacement(AdsHandler& ads) {
    ads.ShowBanner();
    ads.ShowAdSmart();
    ads.HideSmartBannerAd();
    ads.ShowRectBanner();
    ads.HideRectBanner();
    ads.ShowVideo_Interstitial();
    ads.ShowNonVideo_Interstitial();
    ads.ShowRewadedAd();
    ads.ShowAppOpenAd();
    ads.LogEvent("level_start");
  }

  HeadlessGame game;
  // Points into the game's world, which owns the component; stays null in a test that does not
  // call Start.
  FakeAdManager* fake = nullptr;
};

TEST_F(AdsHandlerTest, PassingDeviceStartsTheManagerAndForwardsEveryPlacement) {
  AdsHandler& ads = Start(2048, true);
  EXPECT_TRUE(ads.ishighEndDevice);
  EXPECT_EQ(ads.deviceModel, "Test Phone");
  EXPECT_EQ(AdsHandler::Instance, &ads);
  EveryPlacement(ads);
  // Ten placements go in and ten calls come out, in the same order.
  EXPECT_EQ(fake->calls, (std::vector<std::string>{
                             "ShowBanner", "ShowAdSmart", "HideSmartBannerAd", "ShowRectBanner",
                             "HideRectBanner", "ShowVideoInterstitial", "ShowNonVideoInterstitial",
                             "ShowRewardedVideo", "ShowAppOpenAd", "LogEvent level_start"}));
  EXPECT_TRUE(ads.NotShowAppOpenAd);
}

// Five of the ten calls get through. The rectangle banner is held back along with the four
// full-screen formats, yet hiding it is still forwarded.
TEST_F(AdsHandlerTest, SwitchOffKeepsBannersButNoFullScreenAdsNorSuppression) {
  AdsHandler& ads = Start(2048, false);
  EveryPlacement(ads);
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"ShowBanner", "ShowAdSmart", "HideSmartBannerAd",
                                                   "HideRectBanner", "LogEvent level_start"}));
  EXPECT_FALSE(ads.NotShowAppOpenAd);
}

// The manager's switch is on here, so the device gate alone, 1 MB short of the limit, accounts for
// the empty list.
TEST_F(AdsHandlerTest, FailingDeviceNeverStartsTheManagerAndPlacesNothing) {
  AdsHandler& ads = Start(1199, true);
  EXPECT_FALSE(ads.ishighEndDevice);
  EXPECT_EQ(game.Run("get object:AdsManager"), "ok inactive");
  EveryPlacement(ads);
  EXPECT_TRUE(fake->calls.empty());
  EXPECT_FALSE(ads.NotShowAppOpenAd);
}

TEST_F(AdsHandlerTest, HideSmartBannerHidesTheAdaptiveBannerEachTimeItsPanelShows) {
  Start(2048, true);
  engine::GameObject& panel = game.engine().world().CreateObject("Panel");
  panel.AddComponent<HideSmartBanner>();
  panel.SetActive(false);
  panel.SetActive(true);
  // The panel counts as shown twice: when it gets the component while active, and when it is
  // activated again. Hiding the banner only once per component would give 1.
  EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "HideSmartBannerAd"), 2);
}

// The game's callers ask Ads(): the running facade while it is there, one that shows and logs
// nothing once it went (a scene loaded without the splash scene's facade), never a stale one.
TEST_F(AdsHandlerTest, CallersReachTheRunningFacadeAndNothingOnceItWent) {
  AdsHandler& ads = Start(4096, true);
  ASSERT_TRUE(AdsPresent());
  // The cast compares the facade base of the handler, whose address can differ from that of the
  // whole object.
  EXPECT_EQ(&Ads(), static_cast<AdFacade*>(&ads));
  Ads().ShowBanner();
  Ads().LogEvent("level_start");
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"ShowBanner", "LogEvent level_start"}));
  game.engine().world().Destroy(ads.gameObject());
  // Destroying takes effect at the end of a frame, so one has to run before the facade is gone.
  game.Ok("frames 1");
  EXPECT_FALSE(AdsPresent());
  AdFacade& none = Ads();
  none.ShowRewadedAd();
  none.LogEvent("level_start");
  EXPECT_EQ(&Ads(), &none) << "the same do-nothing facade every time";
}

// The manager reference is left unset and 4096 MB passes the gate, so the missing manager is the
// reason nothing happens. With no fake to record calls, the test relies on the flag and on the
// calls returning normally.
TEST_F(AdsHandlerTest, WithoutAManagerEveryPlacementDoesNothing) {
  game.Ok("device memory 4096");
  engine::GameObject& root = game.engine().world().CreateObject("AdsHandler");
  AdsHandler& ads = root.AddComponent<AdsHandler>();
  game.Ok("frames 1");
  EXPECT_TRUE(ads.ishighEndDevice);
  EveryPlacement(ads);
  EXPECT_FALSE(ads.NotShowAppOpenAd) << "the null manager's switch is off";
}

}  // namespace
