#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdServices.h"
#include "ads/AdsSettings.h"
#include "ads/AnalyticsAndRemoteConfig.h"
#include "ads/MainThreadHandoff.h"
#include "ads/RemoteValues.h"
#include "platform/scene/Component.h"

// The ad manager behind the facade: consent first, then the ad network, one loaded ad of each of
// the seven formats (reloaded as they are used), the app-open ad on return to the app, analytics
// events and the remote values. Started by the facade on a device that passes the gate; lives
// for the whole run. Its settings come from a file under the content folder; a bad file leaves
// it without ads (the facade then finds its switch off).
class AdsManager : public engine::Component, public AdManager {
 public:
  static AdsManager* Instance;

  // Authored.
  std::string settings = "ads/ads.json";  // under the content folder
  engine::ObjectRef overlay;              // the full-screen ad panel of the offline network

  // Run-time state.
  std::string bannerAdUnitId, smartbannerAdUnitId, rectBannerAdUnitId;
  int bannerAdPosition = 1, smartbannerAdPosition = 0, rectBannerAdPosition = 6;
  std::string nonVideoInterstitialAdUnitId, videoInterstitialAdUnitId, rewardedAdUnitId,
      appOpenAdUnitId;
  bool isBannerAdShown = false;
  bool issmartBannerAdShown = false;
  bool _isInitialized = false;
  bool isShowingAd = false;  // an app-open ad is on screen
  int rewardsEarned = 0;
  RemoteValueLists remoteValues;  // floats, strings, booleans; the first boolean is the switch
  std::string settingsFault;      // why the manager runs without ads, if it does

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // What the facade calls.
  bool AdsSwitch() const override;
  void ShowBanner() override;
  void HideBanner() override;
  void ShowAdSmart() override;
  void HideSmartBannerAd() override;
  void ShowRectBanner() override;
  void HideRectBanner() override;
  void ShowVideoInterstitial() override { ShowVideoInterstitialAd(); }
  void ShowNonVideoInterstitial() override { ShowNonVideoInterstitialAd(); }
  void ShowRewardedVideo() override { ShowRewardedAd(); }
  void ShowAppOpenAd() override;
  void LogEvent(const std::string& name) override;

  void ShowVideoInterstitialAd();
  void ShowNonVideoInterstitialAd();
  void ShowRewardedAd();
  void GrantReward();

  bool isNonVideoInterstitialAdLoaded() const;
  bool isVideoInterstitialAdLoaded() const;
  bool isRewardedAdLoaded() const;
  bool IsAppOpenAdAvailable() const;
  bool getRemoteValueBool(int index) const;
  float getRemoteValueFloat(int index) const;
  std::string getRemoteValueString(int index) const;

  // For the console: the services (null while the settings are bad) and each format's state.
  AdNetworkSdk* network() const { return services_.network.get(); }
  ConsentSdk* consent() const { return services_.consent.get(); }
  AnalyticsService* analytics() const { return services_.analytics.get(); }
  DependencyStatus dependencyStatus() const {
    return analytics_ ? analytics_->dependencyStatus() : DependencyStatus::UnavailableOther;
  }
  std::vector<std::string> DescribeFormats() const;

 private:
  // One full-screen format: its loaded ad, if any, and whether a load is out.
  struct FullScreenSlot {
    explicit FullScreenSlot(AdFormat kind) : format(kind) {}
    AdFormat format;
    std::unique_ptr<FullScreenAd> ad;
    bool loading = false;
    int generation = 0;  // answers of superseded loads are dropped
  };

  bool Skipped(AdFormat format) const;
  void UseUnitIds(const std::array<std::string, kAdFormatCount>& ids);
  void OnConsentInfoUpdated(const std::optional<ConsentError>& error);
  void OnConsentFormDismissed(const std::optional<ConsentError>& error);
  void OnInitialized();
  void RequestBanner(AdFormat format, std::unique_ptr<BannerView>& view, const std::string& unit,
                     BannerSize size, int position);
  void RequestFullScreen(FullScreenSlot& slot, const std::string& unit);
  void Request(FullScreenSlot& slot);
  void OnLoaded(FullScreenSlot& slot, std::unique_ptr<FullScreenAd> ad);
  void OnClosed(FullScreenSlot& slot);
  void OnShowFailed(FullScreenSlot& slot, const AdError& error);
  void ShowInterstitial(FullScreenSlot& slot);
  static bool Ready(const FullScreenSlot& slot);
  engine::Sequence AppOpenSequence();
  void StartAppOpenSequence();
  void WatchConnectivity();

  AdsSettings settings_;
  bool duplicate_ = false;
  // An app-open sequence waits in scaled game time, which stands still under a paused scene; a
  // second return meanwhile must not start a second one, which would find the suppression
  // already consumed by the first and show an app-open ad right after a full-screen ad.
  bool app_open_pending_ = false;
  // These two outlive the services, whose worker threads post through them until joined.
  MainThreadHandoff handoff_;
  std::unique_ptr<AnalyticsAndRemoteConfig> analytics_;  // dependencyStatus lives there
  AdServices services_;
  std::unique_ptr<BannerView> _bannerView, _smartbannerView, _rectBannerView;
  FullScreenSlot _nonVideoInterstitialAd{AdFormat::NonVideoInterstitial};
  FullScreenSlot _videoInterstitialAd{AdFormat::VideoInterstitial};
  FullScreenSlot _rewardedAd{AdFormat::Rewarded};
  FullScreenSlot _appOpenAd{AdFormat::AppOpen};
  // Replaced ads, destroyed next frame: one may be the ad whose event is running.
  std::vector<std::unique_ptr<FullScreenAd>> retired_;
  bool online_ = true;            // as the device last said
  double next_online_check_ = 0;  // realtimeSinceStartup, seconds
};
