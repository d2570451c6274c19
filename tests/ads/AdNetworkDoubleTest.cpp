// The ad manager runs on whatever network the app hands it: here a stand-in that records each
// request and answers only when the test says so.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/offline/LocalAnalytics.h"
#include "ads/offline/LocalRemoteConfig.h"
#include "core/CoinAmounts.h"
#include "support/HeadlessGame.h"

namespace {

// What the stand-in network was asked, and the answers it holds back.
struct NetworkLog {
  bool initialized = false;
  std::vector<AdFormat> banners;
  std::vector<std::string> loads;  // unit ids, in request order
  std::vector<std::function<void()>> held;
  int shows = 0;

  // Answers run from a local copy because an answer may make new requests, which push onto held
  // while the loop runs. Those new requests stay held until the next call. So the first call
  // answers initialisation, whose four loads wait in held, and a second call delivers the ads.
  void AnswerAll() {
    auto answers = std::move(held);
    // A moved-from vector is valid but not promised to be empty, so it is cleared before answers
    // push onto it again.
    held.clear();
    for (auto& answer : answers) answer();
  }
};

class StandInAd : public FullScreenAd {
 public:
  explicit StandInAd(NetworkLog& log) : log_(log) {}
  // One object plays once: after Show this stays false, so a further video needs a newly loaded
  // ad.
  bool CanShowAd() const override { return !shown_; }
  // Played to its end at once: a rewarded video earns, then closes.
  void Show(std::function<void()> earned) override {
    // Set before the callbacks, so code they run already sees the ad as spent.
    shown_ = true;
    ++log_.shows;
    // Both callbacks run inside Show, the reward before the close, so their effects are in place
    // when Show returns.
    if (earned) earned();
    if (OnClosed) OnClosed();
  }

 private:
  NetworkLog& log_;
  bool shown_ = false;
};

class StandInBanner : public BannerView {
 public:
  void Load() override {}
  void Show() override {}
  void Hide() override {}
};

class StandInNetwork : public AdNetworkSdk {
 public:
  explicit StandInNetwork(NetworkLog& log) : log_(log) {}
  void SetEventsOnMainThread(bool) override {}
  void Initialize(std::function<void(std::optional<InitializationStatus>)> done) override {
    log_.initialized = true;
    // The answer is kept rather than given, which lets a test look at the manager between asking
    // for initialisation and hearing back.
    log_.held.push_back([done] { done(InitializationStatus{"stand-in"}); });
  }
  std::unique_ptr<BannerView> CreateBanner(AdFormat format, const std::string&, BannerSize,
                                           int) override {
    log_.banners.push_back(format);
    return std::make_unique<StandInBanner>();
  }
  void LoadFullScreen(AdFormat, const std::string& unit_id, LoadDone done) override {
    log_.loads.push_back(unit_id);
    // The closure takes the log and not this, so a held answer doesn't depend on the network
    // object still existing. The log itself must outlive each answer and each ad made from it.
    NetworkLog& log = log_;
    log_.held.push_back([&log, done] { done(std::make_unique<StandInAd>(log), std::nullopt); });
  }

 private:
  NetworkLog& log_;
};

// Consent is granted inside the call itself, so the network's held answers are what a test has to
// release by hand.
class GrantingConsent : public ConsentSdk {
 public:
  void RequestConsentInfoUpdate(const ConsentRequest&, Done done) override { done(std::nullopt); }
  void LoadAndShowConsentFormIfRequired(Done dismissed) override { dismissed(std::nullopt); }
  bool CanRequestAds() const override { return true; }
};

class AdNetworkDoubleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.services().makeAds = [this](const AdServicesContext& context) {
      AdServices services;
      services.network = std::make_unique<StandInNetwork>(log);
      services.consent = std::make_unique<GrantingConsent>();
      services.analytics = std::make_unique<LocalAnalytics>(std::filesystem::path());
      services.remote =
          std::make_unique<LocalRemoteConfig>(context.contentDir / context.settings.remote.server);
      return services;
    };
    ASSERT_FALSE(game.engine().Boot().has_value());
    game.Ok("load UI");
    game.Ok("advance 1");
  }

  NetworkLog log;  // outlives the game, whose manager holds the stand-in
  HeadlessGame game;
};

TEST_F(AdNetworkDoubleTest, TheManagerAsksTheNetworkItWasGiven) {
  ASSERT_NE(AdsManager::Instance, nullptr);
  EXPECT_NE(dynamic_cast<StandInNetwork*>(AdsManager::Instance->network()), nullptr);
  EXPECT_TRUE(log.initialized);
  EXPECT_TRUE(log.loads.empty()) << "nothing is loaded before the network says it is ready";
  EXPECT_EQ(game.Run("get AdsManager._isInitialized"), "ok false");

  log.AnswerAll();  // initialised: the banners are made and each full-screen format is asked for
  EXPECT_EQ(game.Run("get AdsManager._isInitialized"), "ok true");
  // Banners are recorded at creation and don't pass through LoadFullScreen, so they are not among
  // the four loads counted below.
  EXPECT_EQ(log.banners,
            (std::vector<AdFormat>{AdFormat::Banner, AdFormat::SmartBanner, AdFormat::RectBanner}));
  const std::string units = game.Run("get AdsManager.rewardedAdUnitId");
  ASSERT_EQ(log.loads.size(), 4u);
  // Console replies carry an "ok " prefix, so the bare unit id gets one before the two are
  // compared.
  EXPECT_EQ("ok " + log.loads.back(), units) << "the rewarded unit is asked for last";
  EXPECT_EQ(AdsManager::Instance->DescribeFormats().at(2), "rewarded: loading");

  log.AnswerAll();  // every ad arrives
  EXPECT_EQ(AdsManager::Instance->DescribeFormats().at(2), "rewarded: loaded");
}

// The first round finishes initialisation and the second delivers the four ads, so a video is
// ready to show. Its close asks for another, which makes the fifth load, again for the rewarded
// unit.
TEST_F(AdNetworkDoubleTest, ARewardedVideoFromTheStandInPaysAndIsReplaced) {
  log.AnswerAll();
  log.AnswerAll();
  game.Ok("pref-set RewardNumber int 4");
  game.Ok("call AdsHandler.ShowRewadedAd");
  EXPECT_EQ(log.shows, 1);
  EXPECT_EQ(game.Run("get AdsManager.rewardsEarned"), "ok 1");
  ASSERT_EQ(log.loads.size(), 5u) << "the watched video is replaced";
  EXPECT_EQ("ok " + log.loads.back(), game.Run("get AdsManager.rewardedAdUnitId"));
}

// The reward is granted by the dispatch the game handed the engine, and by nothing else: without
// one, a watched video is counted and pays nothing.
TEST_F(AdNetworkDoubleTest, AWatchedVideoIsGrantedByTheDispatchTheGameHandedIn) {
  log.AnswerAll();
  log.AnswerAll();
  game.Ok("pref-set RewardNumber int 4");  // the menu's small video
  game.Ok("pref-set Coins int 0");
  int grants = 0;
  const auto own = game.services().grantReward;
  ASSERT_TRUE(own) << "the game hands in its reward dispatch";
  game.services().grantReward = [&](engine::World& world) {
    ++grants;
    own(world);
  };
  game.Ok("call AdsHandler.ShowRewadedAd");
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(game.Run("pref Coins"), "ok " + std::to_string(coin_amounts::kSmallVideoCoins));

  game.services().grantReward = nullptr;
  log.AnswerAll();  // the next video arrives
  game.Ok("call AdsHandler.ShowRewadedAd");
  EXPECT_EQ(game.Run("get AdsManager.rewardsEarned"), "ok 2");
  EXPECT_EQ(game.Run("pref Coins"), "ok " + std::to_string(coin_amounts::kSmallVideoCoins));
}

}  // namespace
