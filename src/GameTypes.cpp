/*
 * Ties the game to the engine at start-up: it fills a type registry with the engine's and the
 * game's component types, adds the ads console commands and builds the services object that an
 * engine receives through its config. BenchGame shows the order of calls: register the types,
 * reset the statics, make the services if the config has none, construct the engine, add the
 * commands, then boot. The helpers in the unnamed namespace cover types registered directly here,
 * while most other groups come from Register functions in their own headers.
 */
#include "GameTypes.h"

#include "ads/AdOverlay.h"
#include "ads/AdsCommands.h"
#include "ads/AdsHandler.h"
#include "ads/AdsManager.h"
#include "ads/HideSmartBanner.h"
#include "ads/offline/OfflineAdServices.h"
#include "core/NoInterNet.h"
#include "driving/DrivingTypes.h"
#include "funmode/FunTypes.h"
#include "menu/MenuTypes.h"
#include "menu/SplashManager.h"
#include "menu/rewards/RewardDispatch.h"
#include "menu/rewards/RewardTypes.h"
#include "minigames/overload/OverloadTypes.h"
#include "minigames/parkingjam/ParkingJamTypes.h"
#include "offroad/OffroadTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "platform/vehicle/VehicleTypes.h"
#include "promo/PromoTypes.h"
#include "traffic/TrafficTypes.h"

namespace {

void RegisterCore(engine::TypeRegistry& types) {
  // `once` is a static member, so its value outlives any single engine in the process. The
  // process-start hook puts it back to true; without it, a second game made in the same process
  // would begin with whatever the first one left.
  types.Register<SplashManager>("SplashManager")
      .Static("once", &SplashManager::once)
      .OnProcessStart([] { SplashManager::once = true; });
  types.Register<NoInterNet>("NoInterNet")
      .Field("NoInternetPopup", &NoInterNet::NoInternetPopup)
      .Instance("Instances", &NoInterNet::Instances)
      .Operation("checkForInterNet", &NoInterNet::checkForInterNet)
      .Operation("RetryInternet", &NoInterNet::RetryInternet)
      .Operation("PlayOffline", &NoInterNet::PlayOffline);
}

void RegisterAdManager(engine::TypeRegistry& types) {
  // Each entry pairs a string with a member pointer. The compiler checks the pointer but not the
  // string, so renaming a member leaves its registered name unchanged, and whatever looks it up by
  // name depends on that string.
  types.Register<AdsManager>("AdsManager")
      .Optional("settings", &AdsManager::settings)
      .Optional("overlay", &AdsManager::overlay)
      .State("bannerAdUnitId", &AdsManager::bannerAdUnitId)
      .State("smartbannerAdUnitId", &AdsManager::smartbannerAdUnitId)
      .State("rectBannerAdUnitId", &AdsManager::rectBannerAdUnitId)
      .State("nonVideoInterstitialAdUnitId", &AdsManager::nonVideoInterstitialAdUnitId)
      .State("videoInterstitialAdUnitId", &AdsManager::videoInterstitialAdUnitId)
      .State("rewardedAdUnitId", &AdsManager::rewardedAdUnitId)
      .State("appOpenAdUnitId", &AdsManager::appOpenAdUnitId)
      .State("bannerAdPosition", &AdsManager::bannerAdPosition)
      .State("smartbannerAdPosition", &AdsManager::smartbannerAdPosition)
      .State("rectBannerAdPosition", &AdsManager::rectBannerAdPosition)
      .State("isBannerAdShown", &AdsManager::isBannerAdShown)
      .State("issmartBannerAdShown", &AdsManager::issmartBannerAdShown)
      .State("_isInitialized", &AdsManager::_isInitialized)
      .State("isShowingAd", &AdsManager::isShowingAd)
      .State("rewardsEarned", &AdsManager::rewardsEarned)
      .State("settingsFault", &AdsManager::settingsFault)
      .Instance("Instance", &AdsManager::Instance)
      .Operation("ShowVideoInterstitialAd", &AdsManager::ShowVideoInterstitialAd)
      .Operation("ShowNonVideoInterstitialAd", &AdsManager::ShowNonVideoInterstitialAd)
      .Operation("ShowRewardedAd", &AdsManager::ShowRewardedAd)
      .Operation("ShowAppOpenAd", &AdsManager::ShowAppOpenAd)
      .Operation("LogEvent", &AdsManager::LogEvent)
      .Operation("GrantReward", &AdsManager::GrantReward);
  types.Register<AdOverlay>("AdOverlay")
      .Field("title", &AdOverlay::title)
      .Field("countdown", &AdOverlay::countdown)
      .Optional("closeGroup", &AdOverlay::closeGroup)
      .State("showing", &AdOverlay::showing)
      .State("ended", &AdOverlay::ended)
      .Operation("Close", &AdOverlay::Close);
}

void RegisterAds(engine::TypeRegistry& types) {
  // The strings repeat the members' exact spelling, `adsMangerObj` and `ShowRewadedAd` included,
  // so a lookup by name has to use the same spelling.
  types.Register<AdsHandler>("AdsHandler")
      .Field("isTestAds", &AdsHandler::isTestAds)
      .Field("adsMangerObj", &AdsHandler::adsMangerObj)
      .Field("_string", &AdsHandler::_string)
      .State("ishighEndDevice", &AdsHandler::ishighEndDevice)
      .State("NotShowAppOpenAd", &AdsHandler::NotShowAppOpenAd)
      .State("deviceModel", &AdsHandler::deviceModel)
      .Instance("Instance", &AdsHandler::Instance)
      .Operation("ShowBanner", &AdsHandler::ShowBanner)
      .Operation("HideBanner", &AdsHandler::HideBanner)
      .Operation("ShowAdSmart", &AdsHandler::ShowAdSmart)
      .Operation("HideSmartBannerAd", &AdsHandler::HideSmartBannerAd)
      .Operation("ShowRectBanner", &AdsHandler::ShowRectBanner)
      .Operation("HideRectBanner", &AdsHandler::HideRectBanner)
      .Operation("ShowVideo_Interstitial", &AdsHandler::ShowVideo_Interstitial)
      .Operation("ShowNonVideo_Interstitial", &AdsHandler::ShowNonVideo_Interstitial)
      .Operation("ShowRewadedAd", &AdsHandler::ShowRewadedAd)
      .Operation("ShowAppOpenAd", &AdsHandler::ShowAppOpenAd)
      .Operation("LogEvent", &AdsHandler::LogEvent);
  // Registered by name alone: none of its members is exposed through the registry here.
  types.Register<HideSmartBanner>("HideSmartBanner");
  RegisterAdManager(types);
}

void RegisterMenu(engine::TypeRegistry& types) { RegisterMenuTypes(types); }

}  // namespace

// Needs a constructed engine, because the commands are given that engine's own console and
// preferences.
void RegisterGameCommands(engine::Engine& engine) {
  RegisterAdsCommands(engine.console(), engine.prefs());
}

std::shared_ptr<BusGameServices> MakeGameServices(const engine::EngineConfig& config,
                                                  std::string promo_feed) {
  auto services = std::make_shared<BusGameServices>();
  // No store file, no event log file: a run that keeps nothing keeps no events either. The event
  // log goes beside the preference store.
  const std::filesystem::path& prefs = config.prefs_file;
  // An empty path has to mean "keep nothing", so a bare file name needs care: its parent path is
  // empty too. "save/prefs.json" gives "save", "prefs.json" gives "." and no store file gives an
  // empty path.
  services->dataDir = prefs.empty()             ? std::filesystem::path()
                      : prefs.has_parent_path() ? prefs.parent_path()
                                                : std::filesystem::path(".");
  // The ads run on this game's own offline network; a store build would hand a real SDK here.
  services->makeAds = MakeOfflineAdServices;
  // The lambda captures nothing and is handed the world at the time of the call, so the services
  // can be built before any engine or world exists.
  services->grantReward = [](engine::World& world) { rewards::GrantReward(world); };
  // The string was taken by value and is moved from here, so `promo_feed` must not be read after
  // this line. The default argument leaves the feed empty.
  services->promoFeed = std::move(promo_feed);
  return services;
}

// BenchGame calls this in every constructor, so it can run several times in one process, and each
// registration has to bear being repeated. A new component type must be reached from this list,
// directly or through one of the group functions, before scene files can name it.
void RegisterGameTypes(engine::TypeRegistry& types) {
  engine::RegisterUiTypes(types);
  engine::RegisterAnimationTypes(types);
  engine::RegisterAudioTypes(types);
  engine::RegisterPhysicsTypes(types);
  engine::RegisterNavigationTypes(types);
  engine::RegisterRenderTypes(types);
  engine::RegisterVehicleTypes(types);
  RegisterCore(types);
  RegisterAds(types);
  RegisterMenu(types);
  RegisterDrivingTypes(types);
  RegisterFunTypes(types);
  RegisterTrafficTypes(types);
  RegisterOffroadTypes(types);
  RegisterParkingJamTypes(types);
  RegisterOverloadTypes(types);
  rewards::RegisterRewardTypes(types);
  RegisterPromoTypes(types);
}
