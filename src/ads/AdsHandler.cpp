#include "ads/AdsHandler.h"

#include <fmt/format.h>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

AdsHandler* AdsHandler::Instance = nullptr;

// The instance is looked up on each call, so a reference kept from before the handler's Awake
// stays with the silent facade.
AdFacade& Ads() {
  static AdFacade none;  // shows and logs nothing
  if (AdsHandler::Instance) return *AdsHandler::Instance;
  return none;
}

bool AdsPresent() { return AdsHandler::Instance != nullptr; }

// The memory limit is inclusive: 1199 MB fails, while 1200 MB goes on to the model check.
bool PassesDeviceGate(bool test_mode, int memory_mb, const std::string& model,
                      const std::vector<std::string>& unfit_fragments) {
  if (test_mode) return true;
  if (memory_mb < kMinimumAdMemoryMB) return false;
  for (const std::string& fragment : unfit_fragments) {
    if (model.find(fragment) != std::string::npos) return false;
  }
  return true;
}

void AdsHandler::Awake() {
  if (Instance && Instance != this) {
    // The splash scene loaded again: the facade of the first load serves the whole run.
    duplicate_ = true;
    world().Destroy(gameObject());
    return;
  }
  Instance = this;
  world().DontDestroyOnLoad(gameObject());
}

void AdsHandler::Start() {
  // Without this, a second handler that is still waiting for its destruction could run the gate
  // and activate its own manager object.
  if (duplicate_) return;
  const engine::Device& device = *services().device;
  deviceModel = device.DeviceModel();
  ishighEndDevice = PassesDeviceGate(isTestAds, device.SystemMemoryMB(), deviceModel, _string);
  engine::log::Info(fmt::format("ads: device \"{}\" with {} MB {} the gate{}", deviceModel,
                                device.SystemMemoryMB(), ishighEndDevice ? "passes" : "fails",
                                isTestAds ? " (test mode)" : ""));
  if (ishighEndDevice) {
    if (engine::GameObject* holder = Resolve(adsMangerObj)) holder->SetActive(true);
  }
}

void AdsHandler::OnDestroy() {
  // A duplicate's destruction must not clear the pointer to the handler that stays.
  if (Instance == this) Instance = nullptr;
}

// Searches the holder on each call. An inactive holder counts as having no manager, so requests
// fall to the null one, whose switch is off.
AdManager& AdsHandler::manager() {
  static NullAdManager none;
  engine::GameObject* holder = Resolve(adsMangerObj);
  if (!holder || !holder->activeInHierarchy()) return none;
  for (const auto& component : holder->components()) {
    if (auto* ads = dynamic_cast<AdManager*>(component.get())) return *ads;
  }
  return none;
}

bool AdsHandler::AllowsFullScreen() { return ishighEndDevice && manager().AdsSwitch(); }

void AdsHandler::ShowBanner() {
  if (ishighEndDevice) manager().ShowBanner();
}
void AdsHandler::HideBanner() {
  if (ishighEndDevice) manager().HideBanner();
}
void AdsHandler::ShowAdSmart() {
  if (ishighEndDevice) manager().ShowAdSmart();
}
void AdsHandler::HideSmartBannerAd() {
  if (ishighEndDevice) manager().HideSmartBannerAd();
}
void AdsHandler::ShowRectBanner() {
  if (AllowsFullScreen()) manager().ShowRectBanner();
}
void AdsHandler::HideRectBanner() {
  if (ishighEndDevice) manager().HideRectBanner();
}

void AdsHandler::ShowVideo_Interstitial() {
  if (!AllowsFullScreen()) return;
  // Set before the show, so that a return to the app caused by this ad finds the mark and opens no
  // second ad on top of it.
  NotShowAppOpenAd = true;
  manager().ShowVideoInterstitial();
}

void AdsHandler::ShowNonVideo_Interstitial() {
  if (!AllowsFullScreen()) return;
  NotShowAppOpenAd = true;
  manager().ShowNonVideoInterstitial();
}

void AdsHandler::ShowRewadedAd() {
  if (!AllowsFullScreen()) return;
  NotShowAppOpenAd = true;
  manager().ShowRewardedVideo();
}

void AdsHandler::ShowAppOpenAd() {
  if (AllowsFullScreen()) manager().ShowAppOpenAd();
}

// Events need only the gate; turning the remote switch off does not stop them.
void AdsHandler::LogEvent(const std::string& event_name) {
  if (ishighEndDevice) manager().LogEvent(event_name);
}
