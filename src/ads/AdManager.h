#pragma once

#include <string>

// What the ad facade asks of the ad formats layer behind it (banners, interstitials, rewarded
// videos, app-open ads, analytics and the remote ads switch). The facade applies the device gate
// and the switch; an implementation only shows, hides, loads and logs.
class AdManager {
 public:
  virtual ~AdManager() = default;

  // The remote ads switch: the current value of the first boolean remote value.
  virtual bool AdsSwitch() const = 0;

  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowAdSmart() = 0;
  virtual void HideSmartBannerAd() = 0;
  virtual void ShowRectBanner() = 0;
  virtual void HideRectBanner() = 0;
  // Show one if loaded, otherwise start loading one for the next request.
  virtual void ShowVideoInterstitial() = 0;
  virtual void ShowNonVideoInterstitial() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void ShowAppOpenAd() = 0;
  virtual void LogEvent(const std::string& name) = 0;
};

// Stands in until a real ad manager is on the facade's manager object: never has an ad, logs
// nothing, and its switch is off.
class NullAdManager final : public AdManager {
 public:
  bool AdsSwitch() const override { return false; }
  void ShowBanner() override {}
  void HideBanner() override {}
  void ShowAdSmart() override {}
  void HideSmartBannerAd() override {}
  void ShowRectBanner() override {}
  void HideRectBanner() override {}
  void ShowVideoInterstitial() override {}
  void ShowNonVideoInterstitial() override {}
  void ShowRewardedVideo() override {}
  void ShowAppOpenAd() override {}
  void LogEvent(const std::string&) override {}
};
