#pragma once

#include <string>

// What the game asks of ads and analytics: the placements and the analytics events. The splash
// scene's AdsHandler answers for the whole run; where it is not there (a scene loaded on its own,
// a test) a twin that shows and logs nothing answers instead, so a caller never checks.
class AdFacade {
 public:
  virtual ~AdFacade() = default;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowAdSmart() = 0;
  virtual void HideSmartBannerAd() = 0;
  virtual void ShowRectBanner() = 0;
  virtual void HideRectBanner() = 0;
  virtual void ShowVideo_Interstitial() = 0;
  virtual void ShowNonVideo_Interstitial() = 0;
  virtual void ShowRewadedAd() = 0;
  virtual void ShowAppOpenAd() = 0;
  virtual void LogEvent(const std::string& event_name) = 0;
};

// The running AdsHandler, or the twin that does nothing.
AdFacade& Ads();
// Whether a real facade answers (a rewarded video can come back with its reward).
bool AdsPresent();
