#pragma once

#include <string>
#include <vector>

#include "ads/AdFacade.h"
#include "ads/AdManager.h"
#include "platform/scene/Component.h"

// The one door to ads and analytics. Decides once per run whether the device may show ads (the
// device gate), then passes each placement request to the ad manager, subject to the gate and
// the remote ads switch. Lives from the splash scene for the whole run.
class AdsHandler : public engine::Component, public AdFacade {
 public:
  static AdsHandler* Instance;

  // Authored.
  bool isTestAds = false;            // sample unit ids; every device passes the gate
  engine::ObjectRef adsMangerObj;    // hidden until the gate passes; holds the ad manager
  std::vector<std::string> _string;  // device-model fragments unfit for ads

  // Run-time state.
  bool ishighEndDevice = false;
  bool NotShowAppOpenAd = false;  // one-shot: the next app-open ad is skipped
  std::string deviceModel;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowBanner() override;
  void HideBanner() override;
  void ShowAdSmart() override;
  void HideSmartBannerAd() override;
  void ShowRectBanner() override;
  void HideRectBanner() override;
  void ShowVideo_Interstitial() override;
  void ShowNonVideo_Interstitial() override;
  void ShowRewadedAd() override;
  void ShowAppOpenAd() override;
  void LogEvent(const std::string& event_name) override;

  // The ad manager on `adsMangerObj`, or the null one.
  AdManager& manager();

 private:
  bool AllowsFullScreen();
  bool duplicate_ = false;
};

// The device gate, step by step: test mode passes; under 1200 MB fails; a model containing any
// listed fragment (case-sensitive) fails; everything else passes.
bool PassesDeviceGate(bool test_mode, int memory_mb, const std::string& model,
                      const std::vector<std::string>& unfit_fragments);

inline constexpr int kMinimumAdMemoryMB = 1200;
