#include "GameTypes.h"

#include "ads/AdsHandler.h"
#include "ads/HideSmartBanner.h"
#include "core/NoInterNet.h"
#include "core/SplashManager.h"
#include "menu/UIManager.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UiTypes.h"

namespace {

void RegisterCore(engine::TypeRegistry& types) {
  types.Register<SplashManager>("SplashManager")
      .Static("once", &SplashManager::once)
      .OnProcessStart([] { SplashManager::once = true; });
  types.Register<NoInterNet>("NoInterNet")
      .Field("NoInternetPopup", &NoInterNet::NoInternetPopup)
      .Instance("Instances", &NoInterNet::Instances)
      .Operation("checkForInterNet", &NoInterNet::checkForInterNet)
      .Operation("RetryInternet", &NoInterNet::RetryInternet);
}

void RegisterAds(engine::TypeRegistry& types) {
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
  types.Register<HideSmartBanner>("HideSmartBanner");
}

void RegisterMenu(engine::TypeRegistry& types) {
  types.Register<UIManager>("UIManager").Instance("instance", &UIManager::instance);
}

}  // namespace

void RegisterGameTypes(engine::TypeRegistry& types) {
  engine::RegisterUiTypes(types);
  engine::RegisterAnimationTypes(types);
  engine::RegisterPhysicsTypes(types);
  engine::RegisterNavigationTypes(types);
  RegisterCore(types);
  RegisterAds(types);
  RegisterMenu(types);
}
