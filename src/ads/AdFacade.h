#pragma once

#include <string>

// What the game asks of ads and analytics: the placements and the analytics events. The splash
// scene's AdsHandler answers for the whole run; where it is not there (a scene loaded on its own,
// a test) this facade itself answers, showing and logging nothing, so a caller never checks.
class AdFacade {
 public:
  virtual ~AdFacade() = default;
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void ShowAdSmart() {}
  virtual void HideSmartBannerAd() {}
  virtual void ShowRectBanner() {}
  virtual void HideRectBanner() {}
  virtual void ShowVideo_Interstitial() {}
  virtual void ShowNonVideo_Interstitial() {}
  virtual void ShowRewadedAd() {}
  virtual void ShowAppOpenAd() {}
  virtual void LogEvent(const std::string& /*event_name*/) {}
};

// The running AdsHandler, or the twin that does nothing.
AdFacade& Ads();
// Whether a real facade answers (a rewarded video can come back with its reward).
bool AdsPresent();
