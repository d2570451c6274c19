/*
 * Runs the ad life cycle: it loads settings, asks for consent, starts the network, then keeps ads
 * loaded and shows them on request. Awake builds the services, and Start opens a chain of
 * callbacks that ends in OnInitialized, where the first ads are requested. Each full-screen format
 * has a slot that is refilled when its ad closes, and replaced ads wait in a list until Update
 * frees them. The app-open ad runs as a delayed sequence and shares a suppression flag with the
 * facade. A settings fault stops the chain before it begins.
 */
#include "ads/AdsManager.h"

#include <fmt/format.h>

#include "ads/AdsHandler.h"
#include "ads/GameServices.h"
#include "core/PrefKeys.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

AdsManager* AdsManager::Instance = nullptr;

namespace {

const std::string& Id(const std::array<std::string, kAdFormatCount>& ids, AdFormat format) {
  return ids[static_cast<size_t>(format)];
}

}  // namespace

void AdsManager::Awake() {
  if (Instance && Instance != this) {
    duplicate_ = true;
    world().Destroy(gameObject());
    return;
  }
  // Claimed before the settings are read, so after a fault the instance still exists and the
  // console can tell why ads are off.
  Instance = this;
  // The manager and its overlay stand for the ad network's own screen, which plays on while the
  // game is paused behind a full-screen ad.
  world().KeepRunningWhileAppPaused(gameObject());
  const std::filesystem::path content = services().scenes->content_dir();
  const AdServicesFactory& makeServices = GameServicesOf(*this).makeAds;
  if (!makeServices) {
    settingsFault = "no ad network was supplied";
    engine::log::Error(fmt::format("ads: {}; the game goes on without ads", settingsFault));
    return;
  }
  try {
    settings_ = LoadAdsSettings(content / settings);
  } catch (const SettingsError& e) {
    settingsFault = e.what();
    engine::log::Error(fmt::format("ads: {}; the game goes on without ads", settingsFault));
    return;
  }
  // The unit ids from the settings are the default; Start replaces them in test mode, before the
  // consent request that leads to the first load.
  UseUnitIds(settings_.unitIds);
  bannerAdPosition = settings_.positions[static_cast<size_t>(AdFormat::Banner)];
  smartbannerAdPosition = settings_.positions[static_cast<size_t>(AdFormat::SmartBanner)];
  rectBannerAdPosition = settings_.positions[static_cast<size_t>(AdFormat::RectBanner)];
  remoteValues = settings_.remoteValues;
  services_ = makeServices(
      AdServicesContext{settings_, *this, overlay, GameServicesOf(*this).dataDir, content});
  // It holds references to two of the services and to the handoff, so the services must be built
  // first.
  analytics_ = std::make_unique<AnalyticsAndRemoteConfig>(
      *services_.analytics, *services_.remote, handoff_, time(), remoteValues,
      AnalyticsAndRemoteConfig::Timing{settings_.analytics.answerSeconds,
                                       settings_.remote.fetchSeconds});
}

void AdsManager::Start() {
  if (duplicate_ || !settingsFault.empty()) return;
  world().DontDestroyOnLoad(gameObject());
  // Must come before the consent request: its callbacks may lead to OnInitialized, which reads the
  // unit ids.
  if (AdsHandler::Instance && AdsHandler::Instance->isTestAds) UseUnitIds(settings_.testUnitIds);
  services_.consent->RequestConsentInfoUpdate(
      ConsentRequest{.tagForUnderAgeOfConsent = false},
      [this](const std::optional<ConsentError>& error) { OnConsentInfoUpdated(error); });
  // An exception from analytics is logged and goes no further, so the consent request already made
  // carries on.
  try {
    analytics_->Start();
  } catch (const std::exception& e) {
    engine::log::Error(std::string("Exception Generated ") + e.what());
  }
  // The view exists here only if consent and network start were both answered within the calls
  // above.
  if (_smartbannerView) _smartbannerView->Hide();
}

void AdsManager::Update() {
  handoff_.Drain(time().realtimeSinceStartup());
  // Freeing replaced ads here, not where they are replaced, lets an ad's own callback return
  // before the ad is destroyed.
  retired_.clear();
  WatchConnectivity();
}

// Asking the device walks its interfaces: once a second is enough to send a held-back batch
// soon after the network comes back.
void AdsManager::WatchConnectivity() {
  const double now = time().realtimeSinceStartup();
  // The service is null after a settings fault and on a duplicate manager. With a check at 10.0
  // seconds, the next one runs at 11.0 or later.
  if (!services_.analytics || now < next_online_check_) return;
  next_online_check_ = now + 1.0;
  const bool online = services().device->InternetReachable();
  // Only the change from offline to online is reported. The last state starts as online, so a
  // device that is connected from the beginning triggers nothing.
  if (online && !online_) services_.analytics->NetworkBack();
  online_ = online;
}

void AdsManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Ads already requested keep the ids they were requested with; only later requests see the new
// ones.
void AdsManager::UseUnitIds(const std::array<std::string, kAdFormatCount>& ids) {
  bannerAdUnitId = Id(ids, AdFormat::Banner);
  smartbannerAdUnitId = Id(ids, AdFormat::SmartBanner);
  rectBannerAdUnitId = Id(ids, AdFormat::RectBanner);
  nonVideoInterstitialAdUnitId = Id(ids, AdFormat::NonVideoInterstitial);
  videoInterstitialAdUnitId = Id(ids, AdFormat::VideoInterstitial);
  rewardedAdUnitId = Id(ids, AdFormat::Rewarded);
  appOpenAdUnitId = Id(ids, AdFormat::AppOpen);
}

// Consent, then the network.

void AdsManager::OnConsentInfoUpdated(const std::optional<ConsentError>& error) {
  // Stopping here leaves the network uninitialized, so the banner views stay null and every
  // full-screen request returns early for the rest of the run.
  if (error) {
    engine::log::Error("ads: consent: " + error->message + "; no ads this run");
    return;
  }
  services_.consent->LoadAndShowConsentFormIfRequired(
      [this](const std::optional<ConsentError>& form_error) {
        OnConsentFormDismissed(form_error);
      });
}

void AdsManager::OnConsentFormDismissed(const std::optional<ConsentError>& error) {
  // A form that closes without error is not enough: the consent service must also allow requests.
  if (error || !services_.consent->CanRequestAds()) {
    engine::log::Info("ads: consent does not allow ad requests; no ads this run");
    return;
  }
  // Set ahead of Initialize, so that it already holds for the ads requested from the callback
  // below. Those events change slots and flags that have no lock.
  services_.network->SetEventsOnMainThread(true);
  services_.network->Initialize([this](const std::optional<InitializationStatus>& status) {
    // An empty status counts as a failed start: nothing is requested and the manager stays
    // uninitialized.
    if (status) OnInitialized();
  });
}

void AdsManager::OnInitialized() {
  // Must be set before the requests below, since RequestFullScreen does nothing without it.
  _isInitialized = true;
  engine::log::Info("Intialized");
  Request(_nonVideoInterstitialAd);
  RequestBanner(AdFormat::Banner, _bannerView, bannerAdUnitId, BannerSize::Standard,
                bannerAdPosition);
  RequestBanner(AdFormat::SmartBanner, _smartbannerView, smartbannerAdUnitId, BannerSize::Smart,
                smartbannerAdPosition);
  RequestBanner(AdFormat::RectBanner, _rectBannerView, rectBannerAdUnitId,
                BannerSize::MediumRectangle, rectBannerAdPosition);
  Request(_appOpenAd);
  Request(_videoInterstitialAd);
  Request(_rewardedAd);
}

// Two separate preferences decide. With removeads at 1 and AdsRemoved at 0, the standard banner,
// non-video interstitial and rewarded ad are skipped, but the smart banner is still requested. The
// rectangular banner, video interstitial and app-open ad are not affected by either.
bool AdsManager::Skipped(AdFormat format) const {
  const engine::PreferenceStore& prefs = *services().prefs;
  switch (format) {
    case AdFormat::Banner:
    case AdFormat::NonVideoInterstitial:
    case AdFormat::Rewarded:
      return prefs::Read(prefs, prefs::removeads) == 1;
    case AdFormat::SmartBanner:
      return prefs::Read(prefs, prefs::AdsRemoved) == 1;
    default:
      return false;
  }
}

// Banners.

void AdsManager::RequestBanner(AdFormat format, std::unique_ptr<BannerView>& view,
                               const std::string& unit, BannerSize size, int position) {
  if (Skipped(format)) return;
  // The old view is destroyed before its successor is created, so the two never exist side by
  // side.
  view.reset();
  view = services_.network->CreateBanner(format, unit, size, position);
  if (format == AdFormat::Banner) view->OnImpression = [this] { isBannerAdShown = true; };
  if (format == AdFormat::SmartBanner) {
    view->OnImpression = [this] { issmartBannerAdShown = true; };
    view->OnLoaded = [] { engine::log::Debug("ads: adaptive banner loaded"); };
  }
  // A click can take the player out of the app; the mark keeps the return from opening an app-open
  // ad. Like the other handlers, it is attached before Load so that an early event is not missed.
  view->OnClicked = [] {
    if (AdsHandler::Instance) AdsHandler::Instance->NotShowAppOpenAd = true;
  };
  view->Load();
  // The rectangular banner loads hidden and waits for ShowRectBanner.
  if (format == AdFormat::RectBanner) view->Hide();
}

// The view is null until the network has started, and stays null if the format was skipped, so the
// show and hide methods then do nothing.
void AdsManager::ShowBanner() {
  if (_bannerView) _bannerView->Show();
}
void AdsManager::HideBanner() {
  if (_bannerView) _bannerView->Hide();
}
void AdsManager::ShowAdSmart() {
  if (_smartbannerView) _smartbannerView->Show();
}
void AdsManager::HideSmartBannerAd() {
  if (_smartbannerView) _smartbannerView->Hide();
}
void AdsManager::ShowRectBanner() {
  if (_rectBannerView) _rectBannerView->Show();
}
void AdsManager::HideRectBanner() {
  if (_rectBannerView) _rectBannerView->Hide();
}

// Full-screen formats.

void AdsManager::Request(FullScreenSlot& slot) {
  switch (slot.format) {
    case AdFormat::NonVideoInterstitial:
      return RequestFullScreen(slot, nonVideoInterstitialAdUnitId);
    case AdFormat::VideoInterstitial:
      return RequestFullScreen(slot, videoInterstitialAdUnitId);
    case AdFormat::Rewarded:
      return RequestFullScreen(slot, rewardedAdUnitId);
    default:
      return RequestFullScreen(slot, appOpenAdUnitId);
  }
}

// Starts a new load and gives up the slot's current ad, which moves to the retired list. Until the
// answer arrives the slot is empty and Ready is false.
void AdsManager::RequestFullScreen(FullScreenSlot& slot, const std::string& unit) {
  if (!_isInitialized || Skipped(slot.format)) return;
  if (slot.ad) retired_.push_back(std::move(slot.ad));
  slot.loading = true;
  const int generation = ++slot.generation;
  services_.network->LoadFullScreen(
      slot.format, unit,
      [this, &slot, generation](std::unique_ptr<FullScreenAd> ad, std::optional<AdError> error) {
        // If load 1 is still out when load 2 starts, the slot's generation is 2. Answer 1 is then
        // dropped and leaves both the slot and its loading flag to answer 2.
        if (generation != slot.generation) return;
        slot.loading = false;
        if (ad && !error) {
          OnLoaded(slot, std::move(ad));
        } else if (slot.format == AdFormat::AppOpen) {
          engine::log::Info("app open ad failed to load an ad with error : " +
                            (error ? error->message : std::string("none")));
        }
      });
}

// The handlers are attached once the ad sits in its slot, because a close leads to Request, which
// moves the ad out of that slot.
void AdsManager::OnLoaded(FullScreenSlot& slot, std::unique_ptr<FullScreenAd> ad) {
  slot.ad = std::move(ad);
  slot.ad->OnClosed = [this, &slot] { OnClosed(slot); };
  slot.ad->OnShowFailed = [this, &slot](const AdError& error) { OnShowFailed(slot, error); };
}

// This runs inside the closing ad's own event. Request retires that ad and loads the next, so a
// used ad is replaced without a new show request.
void AdsManager::OnClosed(FullScreenSlot& slot) {
  if (slot.format == AdFormat::AppOpen) isShowingAd = false;
  Request(slot);
}

void AdsManager::OnShowFailed(FullScreenSlot& slot, const AdError& error) {
  engine::log::Info(
      fmt::format("ads: {} failed to show: {}", AdFormatName(slot.format), error.message));
  // Without this reset, one failed show would block later app-open ads, since the sequence refuses
  // to start one while the flag is set.
  if (slot.format == AdFormat::AppOpen) isShowingAd = false;
  if (slot.format == AdFormat::Rewarded || slot.format == AdFormat::AppOpen) Request(slot);
}

bool AdsManager::Ready(const FullScreenSlot& slot) { return slot.ad && slot.ad->CanShowAd(); }

// A request that finds no showable ad shows nothing now; it starts a load that can serve a later
// request.
void AdsManager::ShowInterstitial(FullScreenSlot& slot) {
  if (Ready(slot)) {
    slot.ad->Show();
  } else {
    Request(slot);
  }
}

void AdsManager::ShowNonVideoInterstitialAd() { ShowInterstitial(_nonVideoInterstitialAd); }
void AdsManager::ShowVideoInterstitialAd() { ShowInterstitial(_videoInterstitialAd); }

void AdsManager::ShowRewardedAd() {
  // The reward is tied to the callback passed to Show, not to the ad closing, so closing alone
  // grants nothing here.
  if (Ready(_rewardedAd)) _rewardedAd.ad->Show([this] { GrantReward(); });
}

void AdsManager::GrantReward() {
  ++rewardsEarned;
  engine::log::Info(fmt::format("ads: reward earned for RewardNumber {}",
                                prefs::Read(*services().prefs, prefs::RewardNumber)));
  // The game supplies the grant function and may leave it empty; the reward is then only counted
  // and logged.
  if (const auto& grant = GameServicesOf(*this).grantReward) grant(world());
}

bool AdsManager::isNonVideoInterstitialAdLoaded() const {
  // An ad may have been loaded before the preference changed, so the preference is read again
  // here.
  return !Skipped(AdFormat::NonVideoInterstitial) && Ready(_nonVideoInterstitialAd);
}
bool AdsManager::isVideoInterstitialAdLoaded() const { return Ready(_videoInterstitialAd); }
bool AdsManager::isRewardedAdLoaded() const {
  return !Skipped(AdFormat::Rewarded) && Ready(_rewardedAd);
}
bool AdsManager::IsAppOpenAdAvailable() const { return Ready(_appOpenAd); }

// App-open ads.

void AdsManager::OnApplicationPause(bool paused) {
  // Only the return to the app counts; going to the background starts nothing.
  if (!paused) StartAppOpenSequence();
}

void AdsManager::ShowAppOpenAd() { StartAppOpenSequence(); }

// Both the return to the app and the facade's request come through here, so together they start at
// most one waiting sequence.
void AdsManager::StartAppOpenSequence() {
  if (!settingsFault.empty() || app_open_pending_) return;
  app_open_pending_ = true;
  StartSequence(AppOpenSequence());
}

engine::Sequence AdsManager::AppOpenSequence() {
  co_await engine::Wait(0.1);
  // Cleared before the checks, so that every way out of the sequence leaves room for the next one.
  app_open_pending_ = false;
  AdsHandler* facade = AdsHandler::Instance;
  // The suppression mark is used up even when another condition already rules the ad out. After an
  // interstitial, for example, the first return clears the mark and shows nothing, and the next
  // return may show an ad.
  if (!IsAppOpenAdAvailable() || isShowingAd || (facade && facade->NotShowAppOpenAd)) {
    if (facade) facade->NotShowAppOpenAd = false;
    co_return;
  }
  engine::log::Info("Showing app open ad.");
  // Set before Show, so that a failure reported from within that call can clear it again.
  isShowingAd = true;
  _appOpenAd.ad->Show();
}

// The order of the tests matters: a showable ad reads as loaded, then a load in progress as
// loading. An ad that is held but can no longer be shown reads as shown.
std::vector<std::string> AdsManager::DescribeFormats() const {
  std::vector<std::string> lines;
  for (const FullScreenSlot* slot :
       {&_nonVideoInterstitialAd, &_videoInterstitialAd, &_rewardedAd, &_appOpenAd}) {
    const char* state = Ready(*slot)    ? "loaded"
                        : slot->loading ? "loading"
                        : slot->ad      ? "shown"
                                        : "empty";
    lines.push_back(fmt::format("{}: {}", AdFormatName(slot->format), state));
  }
  return lines;
}

void AdsManager::LogEvent(const std::string& name) {
  // The analytics object is missing after a settings fault, and the event is then dropped.
  if (analytics_) analytics_->LogEvent(name);
}

// Off whenever there is a fault or no boolean value at all; the emptiness test also guards the
// call to front().
bool AdsManager::AdsSwitch() const {
  return settingsFault.empty() && !remoteValues.booleans.empty() &&
         remoteValues.booleans.front().value;
}

// An index out of range throws std::out_of_range. So does a negative one, since -1 becomes a huge
// unsigned value. The two getters below behave alike.
bool AdsManager::getRemoteValueBool(int index) const {
  return remoteValues.booleans.at(static_cast<size_t>(index)).value;
}
float AdsManager::getRemoteValueFloat(int index) const {
  return remoteValues.floats.at(static_cast<size_t>(index)).value;
}
std::string AdsManager::getRemoteValueString(int index) const {
  return remoteValues.strings.at(static_cast<size_t>(index)).value;
}
